// The simulated SNMP agent: one in-process agent per module, spoken to by MIB object name and instance
// with direct calls (no transport). It answers GET, GETNEXT (within one object's column, in index order)
// and SET from data sets loaded from files in the text that net-snmp's `snmpwalk -OsbeU` prints, one data
// set per community. Every request and answer goes into a transcript, which never holds the community.
//
// Data-file format and settings: docs/architecture.md, section "host/agent".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace agent {

// The instance (index) part of an object identifier, or a whole object identifier value.
using Oid = std::vector<uint32_t>;

enum class Type { Null, Integer, Counter32, Gauge32, TimeTicks, OctetString, ObjectId, IpAddress };

// The type keyword that snmpwalk prints ("INTEGER", "Counter32", ..., "STRING", "OID", "IpAddress").
const char* typeName(Type type);
bool isIntegerType(Type type); // Integer, Counter32, Gauge32, TimeTicks

struct Value {
    Type type = Type::Null;
    int64_t integer = 0;           // integer types: INTEGER as signed, the others as unsigned 32-bit
    std::vector<uint8_t> octets;   // OctetString, IpAddress (4 octets)
    Oid oid;                       // ObjectId

    static Value makeInteger(int32_t v);
    static Value makeUnsigned(Type type, uint32_t v); // Counter32, Gauge32, TimeTicks
    static Value makeOctets(const std::vector<uint8_t>& bytes);
    static Value makeString(const std::string& text);
    static Value makeOid(const Oid& oid);
    static Value makeIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

    // snmpwalk's form: "INTEGER: 5", "STRING: \"abc\"", "Hex-STRING: 00 0C", "Timeticks: (100) 0:00:01.00".
    std::string toText() const;
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }
};

// Parses one value in snmpwalk's form ("TYPE: text"); throws std::invalid_argument with a reason.
Value parseValue(const std::string& text);

std::string oidToText(const Oid& oid);   // "1.2.3" (empty for an empty instance)
Oid oidFromText(const std::string& text); // "1.2.3" or ".1.2.3"; throws std::invalid_argument

// SNMP error codes: the error-status values of a PDU, and the v2 exceptions of one variable.
enum Error : uint32_t {
    NoError = 0,
    TooBig = 1,
    NoSuchName = 2,
    BadValue = 3,
    ReadOnly = 4,
    GenErr = 5,
    NoAccess = 6,
    WrongType = 7,
    WrongLength = 8,
    WrongEncoding = 9,
    WrongValue = 10,
    NoCreation = 11,
    InconsistentValue = 12,
    ResourceUnavailable = 13,
    CommitFailed = 14,
    UndoFailed = 15,
    AuthorizationError = 16,
    NotWritable = 17,
    InconsistentName = 18,
    NoSuchObject = 0x80,
    NoSuchInstance = 0x81,
    EndOfMibView = 0x82,
};
const char* errorName(uint32_t error); // "noError", "noSuchObject", ...
std::optional<uint32_t> errorCode(const std::string& name); // errorName's inverse

// One variable of a request or an answer.
struct VarBind {
    std::string object;
    Oid instance;
    Value value;          // SET: the value to write; answers: the value read (Null with an error)
    uint32_t error = NoError;
};

enum class PduKind { Get, GetNext, Set, GetBulk };
const char* pduKindName(PduKind kind); // "GET", "GETNEXT", "SET", "GETBULK"

// A GETBULK's two numbers: the first nonRepeaters variables get one GETNEXT each, the rest
// maxRepetitions successors each, repetition by repetition.
struct Bulk {
    uint32_t nonRepeaters = 0;
    uint32_t maxRepetitions = 0;
};

struct Answer {
    bool answered = false;   // false: no answer (agent down, unknown community)
    uint32_t status = NoError; // error-status of the PDU (SET only; GET answers per variable)
    uint32_t errorIndex = 0; // 1-based variable of a failed SET
    std::vector<VarBind> vars;
};

// The process-wide order of transcript entries, shared with the transports that keep their own.
uint64_t nextTranscriptSequence();

struct TranscriptEntry {
    uint64_t sequence = 0;   // process-wide order over all agents
    std::string agent;       // the agent's name
    PduKind kind = PduKind::Get;
    Bulk bulk; // GETBULK only
    std::vector<VarBind> request;
    Answer answer;
    std::string toText() const; // one line; see docs/architecture.md
};

// A data file that cannot be read or holds a malformed line; what() is "FILE:LINE: reason".
class DataFileError : public std::runtime_error {
public:
    DataFileError(const std::string& file, int line, const std::string& reason);
    const std::string& file() const { return m_file; }
    int line() const { return m_line; }

private:
    std::string m_file;
    int m_line;
};

class Agent {
public:
    // name labels the agent in transcripts (for example "slot 3"); community is the base community.
    Agent(std::string name, std::string community);
    ~Agent();
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    const std::string& name() const { return m_name; }

    // Loading. Each file is parsed whole before anything of it is loaded; a malformed line throws
    // DataFileError and leaves the agent as it was. Lines before any "@community" directive go to the
    // base data set; later files override instances of earlier ones.
    void loadFile(const std::string& path);
    void loadText(const std::string& text, const std::string& fileName = "<text>");

    // Data sets are named by the suffix that follows the base community ("" = the base community itself,
    // ":vsd2", ":LBD3"); a community that is neither answers nothing.
    bool hasDataSet(const std::string& suffix) const;
    std::vector<std::string> dataSets() const;

    // Direct access for tests and the host program (no transcript).
    void setValue(const std::string& object, const Oid& instance, const Value& value,
                  const std::string& suffix = "");
    void eraseValue(const std::string& object, const Oid& instance, const std::string& suffix = "");
    std::optional<Value> value(const std::string& object, const Oid& instance,
                               const std::string& suffix = "") const;
    std::vector<Oid> instances(const std::string& object, const std::string& suffix = "") const;
    std::optional<Type> objectType(const std::string& object) const;

    // Settings (the same as the data files' directives).
    void declareObject(const std::string& object, Type type);
    void setWritable(const std::string& object, bool writable = true);
    void defineTable(const std::string& table, const std::vector<std::string>& columns);
    void allowRowCreation(const std::string& table, bool allow = true);
    void setIndexColumn(const std::string& column, uint32_t first, uint32_t count);
    void setCreateDefault(const std::string& column, const Value& value);
    void setDeleteValue(const std::string& column, int64_t value);
    void setPurge(const std::string& object, int64_t value, const std::string& table);
    // Count objects and reserved rows. OBJECT.0 holds the number of rows of TABLE (rows whose COLUMN
    // holds, or with NotEqual does not hold, the value; no column: every row), summed over its rules, and
    // follows every change of the table. A purge leaves the rows whose COLUMN holds a reserved value.
    enum class CountMatch { All, Equal, NotEqual };
    void addCount(const std::string& object, const std::string& table, CountMatch match = CountMatch::All,
                  const std::string& column = "", int64_t value = 0);
    void setReserved(const std::string& table, const std::string& column, int64_t value);

    // The community the agent answers to from now on (its data sets keep their suffixes).
    void setCommunity(const std::string& community);

    // Faults for tests. An instance fault makes GET/GETNEXT answer that error for the instance (an empty
    // instance: every instance of the object); a set fault rejects a SET of the object (an empty instance:
    // at every instance) with that error. A down agent answers nothing.
    void failInstance(const std::string& object, const Oid& instance, uint32_t error);
    void rejectSet(const std::string& object, const Oid& instance, uint32_t error);
    void clearFaults();
    void setDown(bool down);
    bool isDown() const { return m_down; }

    // Adds hundredths of a second to every data set's sysUpTime.0.
    void advanceUpTime(uint32_t hundredths);

    // Requests. community selects the data set; nothing of it is recorded.
    Answer request(PduKind kind, const std::string& community, const std::vector<VarBind>& vars, Bulk bulk = {});
    Answer get(const std::string& community, const std::vector<VarBind>& vars) {
        return request(PduKind::Get, community, vars);
    }
    Answer getNext(const std::string& community, const std::vector<VarBind>& vars) {
        return request(PduKind::GetNext, community, vars);
    }
    Answer set(const std::string& community, const std::vector<VarBind>& vars) {
        return request(PduKind::Set, community, vars);
    }
    // GETBULK: answers repetition by repetition (the non-repeaters first); a repetition in which every
    // column is past its end is the last one, and at most kMaxBulkVars variables come back.
    Answer getBulk(const std::string& community, const std::vector<VarBind>& vars, Bulk bulk);
    static constexpr size_t kMaxBulkVars = 2048;

    // The settings as loaded (object types and the table behaviours), for tools that carry a data set to
    // another agent.
    struct Mib {
        std::map<std::string, Type> types;
        std::set<std::string> writable;
        std::map<std::string, std::vector<std::string>> tables; // table -> columns
        std::map<std::string, std::string> tableOf;             // column -> table
        std::set<std::string> creatable;
        std::map<std::string, std::pair<uint32_t, uint32_t>> indexColumns;
        std::map<std::string, Value> createDefaults;
        std::map<std::string, int64_t> deleteValues;
        std::map<std::string, std::pair<int64_t, std::vector<std::string>>> purges; // object -> (value, tables)
        struct CountRule {
            std::string table;
            CountMatch match = CountMatch::All;
            std::string column;
            int64_t value = 0;
        };
        std::map<std::string, std::vector<CountRule>> counts;                 // count object -> rules
        std::map<std::string, std::vector<std::pair<std::string, int64_t>>> reserved; // table -> (column, value)
        std::map<std::string, int64_t> steps; // object -> added to every instance on each tick
    };
    const Mib& settings() const { return m_mib; }
    // The objects a data set holds values of.
    std::vector<std::string> objectNames(const std::string& suffix = "") const;

    const std::vector<TranscriptEntry>& transcript() const { return m_transcript; }
    std::string transcriptText() const; // one line per entry
    void clearTranscript() { m_transcript.clear(); }

private:
    using Instances = std::map<Oid, Value>;
    struct DataSet {
        std::map<std::string, Instances> objects;
    };
    struct Fault {
        std::string object;
        Oid instance; // empty = every instance
        uint32_t error;
    };
    friend struct Loader;

    const DataSet* findDataSet(const std::string& community) const;
    DataSet* findDataSet(const std::string& community);
    const Fault* findFault(const std::vector<Fault>& faults, const std::string& object, const Oid& instance) const;
    void answerGet(const DataSet& data, const std::vector<VarBind>& vars, Answer& answer) const;
    void answerGetNext(const DataSet& data, const std::vector<VarBind>& vars, Answer& answer) const;
    void answerGetBulk(const DataSet& data, const std::vector<VarBind>& vars, Bulk bulk, Answer& answer) const;
    void answerSet(DataSet& data, const std::vector<VarBind>& vars, Answer& answer);
    uint32_t checkSet(const DataSet& data, const VarBind& var, Value& stored) const;
    std::set<Oid> rowsOf(const DataSet& data, const std::string& table) const;
    bool isReserved(const DataSet& data, const std::string& table, const Oid& row) const;
    void updateCounts(DataSet& data) const;
    void updateAllCounts();

    std::string m_name;
    std::string m_community; // the secret: compared, never recorded
    bool m_down = false;
    Mib m_mib;
    std::map<std::string, DataSet> m_dataSets; // by suffix
    std::vector<Fault> m_getFaults;
    std::vector<Fault> m_setFaults;
    std::vector<TranscriptEntry> m_transcript;
};

} // namespace agent
