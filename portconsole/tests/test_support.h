// Helpers shared by portconsole's tests: a fresh fake host and plug-in state per test, reading words at
// byte offsets, and response parts built from rows.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "fake_host.h"

namespace pctest {

// Every test starts from a freshly loaded library and a fresh host.
class PluginTest : public ::testing::Test {
protected:
    PluginTest() {
        fake::Reset();
        fake::ResetPlugin();
        pc_view_table_saved = pc_view_table;
    }
    ~PluginTest() override {
        pc_view_table = pc_view_table_saved;
        fake::ResetPlugin();
        fake::Reset();
    }
    fake::Host& host() { return fake::host(); }
    fake::Database data;

private:
    const PC_VIEW* pc_view_table_saved;
};

inline uint32_t word_at(const void* record, size_t offset, size_t width) {
    uint32_t v = 0;
    memcpy(&v, static_cast<const uint8_t*>(record) + offset, width);
    return v;
}

inline uint32_t ptr_word(const void* p) { return (uint32_t)(uintptr_t)p; }

inline std::string view_ref(CV_VIEWREF ref) {
    if (!ref) return "-";
    if (cvViewRefIsNumber(ref)) return std::to_string(cvViewRefNumber(ref));
    return cvViewRefName(ref);
}

// Number of entries of a picture list before its end marker.
template <typename T>
size_t list_length(const T* list) {
    size_t n = 0;
    while ((uintptr_t)list[n].image != CV_PIC_END) ++n;
    return n;
}

// A response part: rows of values (integers or octet strings), per-value errors and row instances.
class Response {
public:
    struct Cell {
        int32_t integer = 0;
        std::vector<uint8_t> octets;
        bool isOctets = false;
        std::vector<uint32_t> oid;
        bool isOid = false;
        uint32_t error = 0;
        uint32_t syntax = 0;
        bool isRaw = false;
    };
    static Cell Int(int32_t v, uint32_t error = 0) {
        Cell c;
        c.integer = v;
        c.error = error;
        return c;
    }
    static Cell Oid(std::vector<uint32_t> ids, uint32_t error = 0) {
        Cell c;
        c.oid = std::move(ids);
        c.isOid = true;
        c.error = error;
        return c;
    }
    // A value in error: no octets, no number.
    static Cell Missing(uint32_t error = 0x81) {
        Cell c;
        c.error = error;
        return c;
    }
    static Cell Octets(std::vector<uint8_t> o, uint32_t error = 0) {
        Cell c;
        c.octets = std::move(o);
        c.isOctets = true;
        c.error = error;
        return c;
    }
    // A value as a broken agent may give it: any syntax over the number / length word, no octets.
    static Cell Raw(uint32_t syntax, int32_t word, uint32_t error = 0) {
        Cell c;
        c.integer = word;
        c.syntax = syntax;
        c.isRaw = true;
        c.error = error;
        return c;
    }

    Response(uint32_t slot, uint32_t flags, uint16_t firstRow = 1) {
        memset(&r_, 0, sizeof r_);
        r_.slot = slot;
        r_.flags = flags;
        r_.firstRow = firstRow;
    }
    Response& row(std::vector<Cell> cells, std::vector<uint32_t> instance = {}) {
        rows_.push_back(std::move(cells));
        instances_.push_back(std::move(instance));
        return *this;
    }
    Response& status(uint32_t s) {
        r_.status = s;
        return *this;
    }
    // The host record, valid while this object lives and no row is added.
    CV_RESPONSE* get() {
        values_.clear();
        errors_.clear();
        ins_.clear();
        for (auto& cells : rows_) {
            for (auto& c : cells) {
                CV_VALUE v;
                memset(&v, 0, sizeof v);
                if (c.isOid) {
                    v.syntax = CVV_OID;
                    v.length = (uint16_t)c.oid.size();
                    for (size_t k = 0; k < c.oid.size() && k < 63; ++k) v.oid[k] = c.oid[k];
                } else if (c.isOctets) {
                    static const uint8_t kEmpty[1] = {0};
                    v.syntax = CVV_OCTETS;
                    v.length = (uint16_t)c.octets.size();
                    v.octets = c.octets.empty() ? kEmpty : c.octets.data();
                } else if (c.isRaw) {
                    v.syntax = c.syntax;
                    v.intValue = c.integer;
                } else if (c.error == 0) {
                    v.syntax = CVV_INTEGER; // a value in error has syntax 0
                    v.intValue = c.integer;
                } else {
                    v.intValue = c.integer;
                }
                values_.push_back(v);
                errors_.push_back(c.error);
            }
        }
        for (auto& in : instances_) {
            CV_INSTANCE i;
            memset(&i, 0, sizeof i);
            i.count = (uint16_t)in.size();
            for (size_t k = 0; k < in.size(); ++k) i.subIds[k] = in[k];
            ins_.push_back(i);
        }
        r_.rowCount = (uint32_t)rows_.size();
        r_.lastValueIndex = rows_.empty() || rows_[0].empty() ? 0 : (uint16_t)(rows_[0].size() - 1);
        r_.values = values_.empty() ? nullptr : values_.data();
        r_.errors = errors_.empty() ? nullptr : errors_.data();
        r_.instances = ins_.empty() ? nullptr : ins_.data();
        return &r_;
    }

private:
    CV_RESPONSE r_;
    std::vector<std::vector<Cell>> rows_;
    std::vector<std::vector<uint32_t>> instances_;
    std::vector<CV_VALUE> values_;
    std::vector<uint32_t> errors_;
    std::vector<CV_INSTANCE> ins_;
};

constexpr uint32_t kAllValid = CVR_SOMEVALID;
constexpr uint32_t kLast = CVR_SOMEVALID | CVR_LASTPART;

} // namespace pctest
