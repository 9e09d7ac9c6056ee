// Groups and requests. A request is carried out through the block's transport at once: every PDU of it is
// sent and answered first, then its parts are handed to the callback one by one, so every callback (and
// every request a callback issues) has run before the request returns. The PDUs are what a management
// station sends: a scalar read is one GET of all the group's objects, a walk step of N rows one GETBULK
// (0, N) of all its columns, a one-row lookup one GETNEXT of its columns, a set one SET of all variables.
#include "state.h"
#include "typecheck.h"

#include <algorithm>
#include <cstring>

namespace skmgmt::detail {

namespace {

using agent::Oid;
using agent::Type;
using agent::Value;
using agent::VarBind;

// Bounds the search for a list's end marker. The marker must come within this many entries, so a
// list can carry at most 1023 names.
constexpr uint32_t kMaxNames = 1024;
constexpr uint32_t kMaxRows = 65535;     // row numbers and first rows are 16-bit
constexpr uint32_t kNoAnswerError = CVS_NODATA; // the error word of every value when the agent gave no answer

// Gives zero-length octet values something to point at, so a callback gets a non-null pointer with
// length 0.
const uint8_t kEmptyOctets[1] = {0};

constexpr uint32_t kWalkStep = 16; // rows per GETBULK of a walk to the table's end

struct Target {
    std::shared_ptr<Transport> transport;
    std::string community;
};

std::string boundedText(const char* text) {
    if (!text) return std::string();
    return std::string(text, strnlen(text, 256));
}

// The agent and community a block's requests go to: the block's overrides, else its agent record, else
// the slot's.
Target targetOf(const CV_DATABLOCK* block) {
    State& s = state();
    const CV_AGENT* record = nullptr;
    for (auto& [slot, cfg] : s.slots)
        if (cfg.record.get() == block->agent) record = block->agent; // only a record skmgmt made
    if (!record) record = mgmtGetAgent(block->slot, block->database);
    uint8_t address[4] = {0, 0, 0, 0};
    if (block->addressOverride[0])
        std::memcpy(address, block->addressOverride, 4);
    else if (record)
        std::memcpy(address, record->address, 4);
    Target t;
    if (!block->addressOverride[0] && record)
        for (auto& [slot, cfg] : s.slots)
            if (cfg.record.get() == record && cfg.transport) t.transport = cfg.transport;
    if (!t.transport) {
        auto it = s.transports.find(addressKey(address));
        if (it != s.transports.end()) t.transport = it->second;
    }
    t.community = block->communityOverride ? boundedText(block->communityOverride)
                                           : record ? boundedText(record->community) : std::string();
    return t;
}

// What went wrong when a request got no usable answer: nothing (answered), CVS_NODATA (no answer), or the
// transport's refusal.
struct Outcome {
    uint32_t status = CVS_OK;
    explicit operator bool() const { return status == CVS_OK; }
};

agent::Answer ask(const Target& t, const Request& request, Outcome& out) {
    if (!t.transport) {
        out.status = CVS_NODATA;
        return agent::Answer{};
    }
    Reply r = t.transport->send(request, t.community);
    if (r.refused)
        out.status = r.refused;
    else if (!r.answer.answered)
        out.status = CVS_NODATA;
    return r.answer;
}

agent::Answer ask(const Target& t, agent::PduKind kind, const std::vector<VarBind>& vars, Outcome& out,
                  agent::Bulk bulk = {}) {
    Request request;
    request.kind = kind;
    request.vars = vars;
    request.bulk = bulk;
    return ask(t, request, out);
}

// One row of a response as the agent answered it.
struct Row {
    Oid instance;
    std::vector<VarBind> vars;
    bool found = true; // false: past the table's end
};

struct Collected {
    bool byRow = false;
    uint32_t firstRow = 1;
    std::vector<Row> rows;
};

// Holds one binding per object even though there is no data, because buildPart indexes every row
// by object number.
Row missingRow(const std::vector<std::string>& objects, const Oid& instance, uint32_t error, bool found) {
    Row r;
    r.instance = instance;
    r.found = found;
    for (const std::string& o : objects) r.vars.push_back(VarBind{o, instance, Value{}, error});
    return r;
}

// The from index lets a walk skip object 0, whose value GetNext has already brought.
std::vector<VarBind> varsAt(const std::vector<std::string>& objects, size_t from, const Oid& instance) {
    std::vector<VarBind> vars;
    for (size_t i = from; i < objects.size(); ++i) vars.push_back(VarBind{objects[i], instance, Value{}, 0});
    return vars;
}

Outcome collectScalars(const Target& t, const Group& g, Collected& c) {
    Outcome out;
    agent::Answer a = ask(t, agent::PduKind::Get, varsAt(g.objects, 0, {0}), out);
    if (!out) return out;
    if (a.status != agent::NoError || a.vars.size() != g.objects.size()) {
        // An error-status or a broken answer: every value carries the error.
        c.rows.push_back(missingRow(g.objects, {0}, a.status ? a.status : uint32_t(agent::GenErr), true));
        return out;
    }
    c.rows.push_back(Row{{0}, a.vars, true});
    return out;
}

// One step of a walk: GETNEXT (n = 1) or GETBULK (0, n) of every column after the cursor. The rows follow
// the first column; each other column's value is the one it answered at the row's index (an agent may skip
// an index in a sparse column). Answers the rows found; `ended` once the first column is past its end or
// stops ascending.
std::vector<Row> walkStep(const Target& t, const Group& g, const Oid& cursor, uint32_t n, bool& ended, Outcome& out) {
    std::vector<VarBind> vars = varsAt(g.objects, 0, cursor);
    agent::Answer a;
    for (;;) {
        a = n == 1 ? ask(t, agent::PduKind::GetNext, vars, out) : ask(t, agent::PduKind::GetBulk, vars, out, agent::Bulk{0, n});
        // An answer too big for one message: the same step again with half the rows.
        if (!out || a.status != agent::TooBig || n == 1) break;
        n /= 2;
    }
    std::vector<Row> rows;
    ended = true;
    if (!out) return rows;
    size_t columns = g.objects.size();
    if (a.status != agent::NoError || a.vars.size() < columns) return rows;
    size_t reps = std::min<size_t>(a.vars.size() / columns, n);
    Oid last = cursor;
    for (size_t r = 0; r < reps; ++r) {
        const VarBind& v = a.vars[r * columns];
        if (v.error == agent::EndOfMibView || v.error == agent::NoSuchObject || !(last < v.instance)) return rows;
        Row row;
        row.instance = v.instance;
        row.vars.push_back(v);
        for (size_t j = 1; j < columns; ++j) {
            VarBind found{g.objects[j], v.instance, Value{}, agent::NoSuchInstance};
            for (size_t k = 0; k < reps; ++k) {
                const VarBind& w = a.vars[k * columns + j];
                if (w.error == agent::NoSuchObject) {
                    found.error = agent::NoSuchObject;
                    break;
                }
                if (w.error != agent::EndOfMibView && w.instance == v.instance) {
                    found = w;
                    break;
                }
            }
            row.vars.push_back(found);
        }
        last = v.instance;
        rows.push_back(std::move(row));
    }
    // Fewer repetitions than asked without an end in sight: the agent cut the answer short.
    ended = reps == 0;
    return rows;
}

// Rows by number: row r is the index r of a table indexed by one integer.
Outcome collectRows(const Target& t, const Group& g, uint32_t first, uint32_t count, Collected& c) {
    Outcome out;
    if (first == 0) first = 1;
    c.byRow = true;
    c.firstRow = first;
    uint32_t last = first + count - 1;
    if (count == 0) {
        // To the end: the highest row the first object's column holds from the first row on.
        last = 0;
        Oid cursor{first - 1};
        Group firstColumn;
        firstColumn.objects = {g.objects[0]};
        for (bool ended = false; !ended;) {
            std::vector<Row> rows = walkStep(t, firstColumn, cursor, kWalkStep, ended, out);
            if (!out) return out;
            for (const Row& r : rows) {
                if (r.instance.size() == 1 && r.instance[0] <= kMaxRows) last = std::max(last, r.instance[0]);
                cursor = r.instance;
            }
            if (rows.empty()) break;
        }
        if (last < first) return out;
    }
    for (uint32_t r = first; r <= last; ++r) {
        agent::Answer a = ask(t, agent::PduKind::Get, varsAt(g.objects, 0, {r}), out);
        if (!out) return out;
        if (a.status != agent::NoError || a.vars.size() != g.objects.size())
            c.rows.push_back(missingRow(g.objects, {r}, a.status ? a.status : uint32_t(agent::GenErr), true));
        else
            c.rows.push_back(Row{{r}, a.vars, true});
    }
    return out;
}

// A walk: `count` rows (0: to the end) strictly after the start, in steps of one request each.
Outcome collectWalk(const Target& t, const Group& g, const Oid& start, uint32_t count, Collected& c) {
    Outcome out;
    Oid cursor = start;
    uint32_t found = 0;
    for (bool ended = false; !ended && (count == 0 || found < count) && found < kMaxRows;) {
        uint32_t want = count == 0 ? kWalkStep : std::min(count - found, kMaxRows - found);
        std::vector<Row> rows = walkStep(t, g, cursor, want, ended, out);
        if (!out) return out;
        for (Row& r : rows) {
            if (found >= kMaxRows) break;
            cursor = r.instance;
            c.rows.push_back(std::move(r));
            ++found;
        }
    }
    // A part still holds `count` rows: those past the table's end carry an error on every value.
    if (count > 0)
        for (uint32_t i = found; i < count; ++i) c.rows.push_back(missingRow(g.objects, {}, agent::EndOfMibView, false));
    return out;
}

// Octets are copied into the response and the cell points at that copy, so the pointer lives only
// as long as the Response. A Null value leaves the cell all zero.
void fillValue(Response& r, CV_VALUE& cell, const Value& v) {
    std::memset(&cell, 0, sizeof cell);
    switch (v.type) {
    case Type::Null: break;
    case Type::Integer:
        cell.syntax = CVV_INTEGER;
        cell.intValue = static_cast<int32_t>(v.integer);
        break;
    case Type::Counter32:
    case Type::Gauge32:
    case Type::TimeTicks:
        cell.syntax = v.type == Type::Counter32 ? 0x41 : v.type == Type::Gauge32 ? 0x42 : 0x43;
        // Unsigned values keep their 32 bits in a signed field: a counter of 4294967295 shows as
        // -1 and must be read back as unsigned.
        cell.intValue = static_cast<int32_t>(static_cast<uint32_t>(v.integer));
        break;
    case Type::OctetString:
    case Type::IpAddress:
        cell.syntax = v.type == Type::IpAddress ? 0x40u : uint32_t(CVV_OCTETS);
        cell.length = static_cast<uint16_t>(std::min<size_t>(v.octets.size(), 0xFFFF));
        r.octets.push_back(v.octets);
        cell.octets = r.octets.back().empty() ? kEmptyOctets : r.octets.back().data();
        break;
    case Type::ObjectId:
        cell.syntax = CVV_OID;
        // The cell has room for a limited number of sub-identifiers, so a longer object identifier
        // is cut to its first 63.
        cell.length = static_cast<uint16_t>(std::min<size_t>(v.oid.size(), 63));
        for (uint16_t i = 0; i < cell.length; ++i) cell.oid[i] = v.oid[i];
        break;
    }
}

void fillInstance(CV_INSTANCE& inst, const Oid& oid) {
    std::memset(&inst, 0, sizeof inst);
    inst.count = static_cast<uint16_t>(std::min<size_t>(oid.size(), 63));
    for (uint16_t i = 0; i < inst.count; ++i) inst.subIds[i] = oid[i];
}

// Error words 0, 2, 0 give CVK_SOMEVALID, all zero gives CVK_ALLVALID, and all non-zero or an
// empty list gives CVK_NONEVALID.
uint32_t kindOf(const std::vector<uint32_t>& errors) {
    size_t bad = std::count_if(errors.begin(), errors.end(), [](uint32_t e) { return e != 0; });
    if (errors.empty() || bad == errors.size()) return CVK_NONEVALID;
    return bad == 0 ? CVK_ALLVALID : CVK_SOMEVALID;
}

// Hands a part to its callback, registered as a live response for the decoders meanwhile.
template <typename Call>
int deliver(Response& r, Call call) {
    State& s = state();
    // The entry exists only while the callback runs. The Response is a local of the caller, so a
    // pointer kept past the callback must no longer be found here.
    s.liveResponses[&r.pub] = &r;
    int result = call(&r.pub);
    s.liveResponses.erase(&r.pub);
    return result;
}

// Builds part [from, from + n) of the collected rows.
void buildPart(Response& r, const CV_DATABLOCK* block, const Group& g, const Collected& c, size_t from, size_t n,
               bool last) {
    r.objects = static_cast<uint32_t>(g.objects.size());
    r.rows = static_cast<uint32_t>(n);
    // A part without rows still has one row of storage, every value in error, so that no pointer is NULL.
    r.values.resize(std::max<size_t>(n, 1) * r.objects);
    r.errors.assign(std::max<size_t>(n, 1) * r.objects, n ? 0u : uint32_t(agent::EndOfMibView));
    r.instances.resize(std::max<size_t>(n, 1));
    r.octets.reserve(n * r.objects);
    for (size_t i = 0; i < n; ++i) {
        const Row& row = c.rows[from + i];
        if (row.found) ++r.found;
        fillInstance(r.instances[i], row.instance);
        for (size_t j = 0; j < r.objects; ++j) {
            const VarBind& v = row.vars[j];
            size_t k = i * r.objects + j;
            r.errors[k] = v.error;
            fillValue(r, r.values[k], v.error ? Value{} : v.value);
        }
    }
    rejectUndeclaredSyntaxes(g.table, r.objects, n, r.values.data(), r.errors.data());
    r.pub.status = CVS_OK;
    r.pub.flags = kindOf(r.errors) | (last ? uint32_t(CVR_LASTPART) : 0u);
    r.pub.rowCount = r.found;
    r.pub.errors = r.errors.data();
    r.pub.values = r.values.data();
    r.pub.firstRow = static_cast<uint16_t>(c.byRow ? c.firstRow + from : from + 1);
    r.pub.instances = r.instances.data();
    r.pub.lastValueIndex = static_cast<uint16_t>(r.objects ? r.objects - 1 : 0);
    r.pub.slot = block->slot;
    r.pub.groupDef = g.table;
    r.pub.valueCursor = r.pub.values;
    r.pub.errorCursor = r.pub.errors;
}

bool groupLive(uintptr_t id) { return state().groups.count(id) != 0; }

// Both modes do the same work before returning. They differ only in what runGet returns when the
// agent gives no answer.
enum class Mode { Issue, Wait };

int runGet(CV_DATABLOCK* block, uintptr_t groupId, CV_GETRESPONSEPROC proc, void* user, const void* instance,
           uint32_t count, Mode mode) {
    State& s = state();
    if (!blockOf(block)) {
        log(skmgmt::LogLevel::Host, "request on an unknown data block");
        return CVS_FAILED;
    }
    auto it = s.groups.find(groupId);
    if (it == s.groups.end()) {
        log(skmgmt::LogLevel::Host, "request on a group that is not defined or was released");
        return CVS_FAILED;
    }
    std::shared_ptr<Group> g = it->second;
    Collected c;
    Target t = targetOf(block);
    Outcome answered;
    switch (g->kind) {
    case CVG_SCALAR: answered = collectScalars(t, *g, c); break;
    case CVG_ROWS: {
        uint32_t first = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(instance));
        if (first > kMaxRows || count > kMaxRows || (first ? first : 1) + (count ? count - 1 : 0) > kMaxRows) {
            log(skmgmt::LogLevel::Host, "row request out of range");
            return CVS_FAILED;
        }
        answered = collectRows(t, *g, first, count, c);
        break;
    }
    case CVG_WALK: {
        Oid start;
        if (instance) {
            const CV_INSTANCE* inst = static_cast<const CV_INSTANCE*>(instance);
            if (inst->count > 63) {
                log(skmgmt::LogLevel::Host, "walk start instance longer than 63 sub-identifiers");
                return CVS_FAILED;
            }
            start.assign(inst->subIds, inst->subIds + inst->count);
        }
        if (count > kMaxRows) {
            log(skmgmt::LogLevel::Host, "walk request out of range");
            return CVS_FAILED;
        }
        answered = collectWalk(t, *g, start, count, c);
        break;
    }
    }
    if (!answered) {
        // The agent did not answer (or the request could not be sent): one part, status CVS_NODATA (or the
        // refusal), every value in error. The part keeps the request's shape (count rows, at least one),
        // found rows 0.
        Response r;
        Collected none;
        none.byRow = c.byRow;
        none.firstRow = c.firstRow;
        size_t shape = g->kind == CVG_SCALAR ? 1 : std::max<uint32_t>(count, 1);
        uint32_t error = answered.status == CVS_NODATA ? kNoAnswerError : uint32_t(agent::NoSuchObject);
        for (size_t i = 0; i < shape; ++i) none.rows.push_back(missingRow(g->objects, {}, error, false));
        buildPart(r, block, *g, none, 0, shape, true);
        r.pub.status = answered.status;
        block->dataStatus = CVK_NONEVALID;
        if (proc) deliver(r, [&](CV_RESPONSE* resp) { return proc(block, resp, user); });
        return mode == Mode::Wait ? int(answered.status) : int(CVS_OK);
    }
    size_t total = c.rows.size();
    size_t per = s.partRows ? s.partRows : std::max<size_t>(total, 1);
    for (size_t from = 0; from < total || (from == 0 && total == 0); from += per) {
        size_t n = std::min(per, total - from);
        bool last = from + n >= total;
        Response r;
        buildPart(r, block, *g, c, from, n, last);
        // The part's kind is in the block's data status by the time the callback runs.
        block->dataStatus = r.pub.flags & CVR_KINDMASK;
        if (proc) deliver(r, [&](CV_RESPONSE* resp) { return proc(block, resp, user); });
        // A group released or a block closed by a callback ends the response.
        if (last || !groupLive(groupId) || !blockOf(block)) break;
    }
    return CVS_OK;
}

// A set value as the agent takes it: by the syntax when set, else by the object's type.
Value setValue(const Target& t, const char* name, const CV_VALUE& cell) {
    Type type = Type::Null;
    switch (cell.syntax) {
    case 0: {
        std::optional<Type> known = t.transport ? t.transport->objectType(boundedText(name)) : std::nullopt;
        if (known) type = *known;
        break;
    }
    case CVV_INTEGER: type = Type::Integer; break;
    case CVV_OCTETS: type = Type::OctetString; break;
    case CVV_OID: type = Type::ObjectId; break;
    case 0x40: type = Type::IpAddress; break;
    case 0x41: type = Type::Counter32; break;
    case 0x42: type = Type::Gauge32; break;
    case 0x43: type = Type::TimeTicks; break;
    default: break;
    }
    Value v;
    switch (type) {
    case Type::Null: break;
    case Type::Integer: v = Value::makeInteger(cell.intValue); break;
    case Type::Counter32:
    case Type::Gauge32:
    case Type::TimeTicks: v = Value::makeUnsigned(type, static_cast<uint32_t>(cell.intValue)); break;
    case Type::OctetString:
    case Type::IpAddress:
        // No octets behind a non-zero length: nothing can be read, and the agent refuses the type.
        if (cell.length && !cell.octets) break;
        v.type = type;
        v.octets.assign(cell.octets, cell.octets + cell.length);
        break;
    case Type::ObjectId:
        if (cell.length > 63) break;
        v = Value::makeOid(Oid(cell.oid, cell.oid + cell.length));
        break;
    }
    return v;
}

// These errors mean that the value itself was refused. runSet reports them as CVS_BADVALUE and
// every other refusal as CVS_FAILED.
bool valueError(uint32_t e) {
    return e == agent::BadValue || e == agent::WrongType || e == agent::WrongLength || e == agent::WrongEncoding ||
           e == agent::WrongValue || e == agent::InconsistentValue;
}

int runSet(CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc, uint32_t word,
           const void* instance) {
    if (!blockOf(block)) {
        log(skmgmt::LogLevel::Host, "set on an unknown data block");
        return CVS_FAILED;
    }
    if (!vars || !vars->names || !vars->names[0] || !vars->values) {
        log(skmgmt::LogLevel::Host, "set without variables");
        return CVS_FAILED;
    }
    uint32_t n = 0;
    while (n < kMaxNames && vars->names[n]) ++n;
    if (n == kMaxNames) {
        log(skmgmt::LogLevel::Host, "set list without its closing NULL");
        return CVS_FAILED;
    }
    uint32_t mode = word & CVQ_MODEMASK;
    std::vector<Oid> instances(n, Oid{0});
    if (mode & CVQ_BYINSTANCE) {
        if (!instance) {
            log(skmgmt::LogLevel::Host, "set by instance without an instance");
            return CVS_FAILED;
        }
        const CV_INSTANCE* inst = static_cast<const CV_INSTANCE*>(instance);
        for (uint32_t i = 0; i < n; ++i) {
            const CV_INSTANCE& one = (mode & CVQ_PERVARIABLE) ? inst[i] : inst[0];
            if (one.count > 63) {
                log(skmgmt::LogLevel::Host, "set instance longer than 63 sub-identifiers");
                return CVS_FAILED;
            }
            instances[i].assign(one.subIds, one.subIds + one.count);
        }
    } else if (mode & CVQ_BYNUMBER) {
        uint32_t row = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(instance));
        if (row) std::fill(instances.begin(), instances.end(), Oid{row});
    }
    Target t = targetOf(block);
    std::vector<VarBind> request;
    for (uint32_t i = 0; i < n; ++i)
        request.push_back(VarBind{boundedText(vars->names[i]), instances[i], setValue(t, vars->names[i], vars->values[i]), 0});
    Outcome sent;
    agent::Answer a = ask(t, agent::PduKind::Set, request, sent);

    Response r;
    Group g;
    for (const VarBind& v : request) g.objects.push_back(v.object);
    Collected c;
    Row row;
    row.instance = instances[0];
    row.vars = sent && a.vars.size() == request.size() ? a.vars : request;
    if (!sent)
        for (VarBind& v : row.vars) v.error = sent.status == CVS_NODATA ? kNoAnswerError : uint32_t(agent::NoSuchObject);
    // A refused set names its variable by the error index.
    if (sent && a.status != agent::NoError && a.errorIndex >= 1 && a.errorIndex <= n)
        row.vars[a.errorIndex - 1].error = a.status;
    c.rows.push_back(row);
    buildPart(r, block, g, c, 0, 1, true);
    // The values echo what was set (a refused variable keeps its value, only its error word is set).
    for (uint32_t i = 0; i < n; ++i) fillValue(r, r.values[i], row.vars[i].value);
    if (!sent)
        r.pub.status = sent.status;
    else if (a.status != agent::NoError)
        r.pub.status = valueError(a.status) ? CVS_BADVALUE : CVS_FAILED;
    if (proc) deliver(r, [&](CV_RESPONSE* resp) { return proc(block, resp, word); });
    return CVS_OK;
}

// Takes over the finished group and hands out its number as the handle. Numbers only count up, so
// a released handle does not come to mean a later group. A kind above CVG_WALK or an empty object
// list is refused.
int defineGroup(HCV_GROUP* out, uint32_t kind, std::shared_ptr<Group> g) {
    State& s = state();
    if (kind > CVG_WALK || g->objects.empty()) {
        *out = nullptr;
        return CVS_FAILED;
    }
    g->kind = kind;
    uintptr_t id = s.nextGroup++;
    s.groups[id] = std::move(g);
    *out = reinterpret_cast<HCV_GROUP>(id);
    return CVS_OK;
}

} // namespace

// A null block or a group of 0 means "do not match on this", so a caller can cancel by either one
// alone.
void cancelPolls(CV_DATABLOCK* block, uintptr_t group) {
    auto& polls = state().polls;
    polls.erase(std::remove_if(polls.begin(), polls.end(),
                               [&](const Poll& p) { return (block && p.block == block) || (group && p.group == group); }),
                polls.end());
}

} // namespace skmgmt::detail

using namespace skmgmt::detail;

extern "C" {

CV_HOSTAPI int CV_STDCALL mgmtDefineGroup(HCV_GROUP* out, const CV_GROUPDEF* table, uint32_t kind, CV_PLUGINCTX* ctx) {
    (void)ctx;
    if (!out) return CVS_FAILED;
    *out = nullptr;
    if (!table) return CVS_FAILED;
    auto g = std::make_shared<Group>();
    // The names are copied below, but the table pointer is kept and passed on in every response,
    // so the table has to outlive the group.
    g->table = table;
    for (uint32_t i = 0; i < kMaxNames && !cvGroupDefIsEnd(table[i]); ++i) {
        // An entry that is not the end marker but has no name fails the whole definition; nothing
        // has been registered at that point.
        if (!table[i].objectName) return CVS_FAILED;
        g->objects.push_back(std::string(table[i].objectName, strnlen(table[i].objectName, 256)));
        if (i + 1 == kMaxNames) return CVS_FAILED;
    }
    return defineGroup(out, kind, std::move(g));
}

CV_HOSTAPI int CV_CDECL mgmtDefineNameGroup(HCV_GROUP* out, const char* const* names, uint32_t kind, CV_DATABASE* database) {
    (void)database;
    if (!out) return CVS_FAILED;
    *out = nullptr;
    if (!names) return CVS_FAILED;
    auto g = std::make_shared<Group>();
    uint32_t i = 0;
    // Names are copied, each cut at 256 characters, so the caller may drop the array after the
    // call.
    for (; i < kMaxNames && names[i]; ++i) g->objects.push_back(std::string(names[i], strnlen(names[i], 256)));
    if (i == kMaxNames) return CVS_FAILED;
    return defineGroup(out, kind, std::move(g));
}

CV_HOSTAPI int CV_CDECL mgmtFreeGroup(HCV_GROUP group) {
    uintptr_t id = reinterpret_cast<uintptr_t>(group);
    if (!state().groups.erase(id)) {
        if (group) log(skmgmt::LogLevel::Host, "release of a group that is not defined");
        return CVS_FAILED;
    }
    // Polls on the group go with it; otherwise each later tick would try a group that no longer
    // exists and log a failure.
    cancelPolls(nullptr, id);
    return CVS_OK;
}

CV_HOSTAPI int CV_CDECL ireq(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                             const void* instance, uint32_t count) {
    return runGet(block, reinterpret_cast<uintptr_t>(group), proc, user, instance, count, Mode::Issue);
}

CV_HOSTAPI int CV_CDECL ireqw(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                              const void* instance, uint32_t count) {
    return runGet(block, reinterpret_cast<uintptr_t>(group), proc, user, instance, count, Mode::Wait);
}

// Only registers the poll: no request is sent here, and the first one runs at the next tick. The
// poll stays until its group or block is cancelled.
CV_HOSTAPI int CV_CDECL ireq_poll(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                                  const void* instance, uint32_t count) {
    State& s = state();
    uintptr_t id = reinterpret_cast<uintptr_t>(group);
    if (!blockOf(block) || !s.groups.count(id)) {
        log(skmgmt::LogLevel::Host, "poll on an unknown data block or group");
        return CVS_FAILED;
    }
    Poll p{s.nextPoll++, block, id, proc, user, instance, nullptr, count};
    // A walk's start instance may live on the caller's stack: the poll keeps its own copy.
    if (s.groups[id]->kind == CVG_WALK && instance) {
        const CV_INSTANCE* inst = static_cast<const CV_INSTANCE*>(instance);
        if (inst->count > 63) return CVS_FAILED;
        p.startCopy = std::make_shared<CV_INSTANCE>();
        std::memset(p.startCopy.get(), 0, sizeof(CV_INSTANCE));
        p.startCopy->count = inst->count;
        std::memcpy(p.startCopy->subIds, inst->subIds, inst->count * sizeof(uint32_t));
        // The pointer now leads to the shared copy. Row groups keep the argument unchanged, as it
        // is a number and there is nothing to copy.
        p.instance = p.startCopy.get();
    }
    s.polls.push_back(p);
    return CVS_OK;
}

CV_HOSTAPI int CV_CDECL set_req(CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc,
                                uint32_t requestWord, const void* instance) {
    return runSet(block, vars, proc, requestWord, instance);
}

CV_HOSTAPI int CV_CDECL set_reqw(CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc,
                                 uint32_t requestWord, const void* instance) {
    return runSet(block, vars, proc, requestWord, instance);
}

} // extern "C"

namespace skmgmt {

void setPartRows(uint32_t rows) { state().partRows = rows; }

int tick(uint32_t hundredths) {
    State& s = state();
    for (const auto& t : transports()) t->tick(hundredths);
    std::vector<uint64_t> due;
    for (const Poll& p : s.polls) due.push_back(p.id);
    int run = 0;
    for (uint64_t id : due) {
        // A poll cancelled by an earlier callback of this tick does not run.
        auto it = std::find_if(s.polls.begin(), s.polls.end(), [&](const Poll& p) { return p.id == id; });
        if (it == s.polls.end()) continue;
        Poll p = *it; // the list may change under the callbacks
        runGet(p.block, p.group, p.proc, p.user, p.instance, p.count, Mode::Issue);
        ++run;
    }
    return run;
}

size_t pollCount() { return state().polls.size(); }
size_t liveGroupCount() { return state().groups.size(); }

} // namespace skmgmt
