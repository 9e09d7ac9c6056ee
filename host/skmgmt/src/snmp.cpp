// SNMPv2c over UDP with net-snmp's client library: one session per agent, synchronous requests with the
// target's timeout and retries. Requests come by object name and instance and their answers go back in
// the same terms; a variable an agent answers outside the column asked for counts as that column's end.
#include <skmgmt/snmp.h>

#include "state.h"

#include <cstring>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace skmgmt {

// Carries requests to an agent over UDP and turns its answers back into object names and
// instances. The constructor runs initNetSnmp() and then opens the session that the destructor
// closes. send() checks the loopback rule and resolves every name to its OID before exchange()
// builds the PDU, waits for the response and decodes each variable against the column it was asked
// for. A refused request leaves no transcript entry; one that passes the checks leaves one,
// answered or not.
void initNetSnmp(); // below; also called by setMibDirectories

namespace {

using agent::Oid;
using agent::Type;
using agent::Value;
using agent::VarBind;

// The whole 127 block counts as loopback, so only the first byte matters.
bool isLoopback(const uint8_t a[4]) { return a[0] == 127; }

std::string addressText(const uint8_t a[4]) {
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." + std::to_string(a[3]);
}

// An answered variable in the host's terms; types the host records cannot hold arrive as a value in error.
VarBind decode(const netsnmp_variable_list* v, const std::string& object, const Oid& instance) {
    // Starts without error and with an empty value; the branches below set either the value or the
    // error, so a variable in error carries no data.
    VarBind out{object, instance, Value{}, agent::NoError};
    switch (v->type) {
    case SNMP_NOSUCHOBJECT: out.error = agent::NoSuchObject; break;
    case SNMP_NOSUCHINSTANCE: out.error = agent::NoSuchInstance; break;
    case SNMP_ENDOFMIBVIEW: out.error = agent::EndOfMibView; break;
    case ASN_INTEGER:
        // net-snmp keeps integers as a C long whatever their size on the wire, so the length to
        // expect is sizeof(long), not 4.
        if (v->val.integer && v->val_len == sizeof(long))
            out.value = Value::makeInteger(static_cast<int32_t>(*v->val.integer));
        else
            out.error = agent::WrongLength;
        break;
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS:
        if (v->val.integer && v->val_len == sizeof(long)) {
            Type t = v->type == ASN_COUNTER ? Type::Counter32 : v->type == ASN_GAUGE ? Type::Gauge32 : Type::TimeTicks;
            // The cast keeps the low 32 bits, so a counter of 4294967295 stays that number instead
            // of turning negative.
            out.value = Value::makeUnsigned(t, static_cast<uint32_t>(*v->val.integer));
        } else {
            out.error = agent::WrongLength;
        }
        break;
    case ASN_OCTET_STR:
        // fillValue() stores lengths in 16 bits and would cut a longer string, so one of 65536
        // bytes becomes an error here. An empty string is valid even with a null pointer.
        if (v->val_len > 0xFFFF || (v->val_len && !v->val.string))
            out.error = agent::WrongLength;
        else
            out.value = Value::makeOctets(std::vector<uint8_t>(v->val.string, v->val.string + v->val_len));
        break;
    case ASN_IPADDRESS:
        if (v->val_len != 4 || !v->val.string)
            out.error = agent::WrongLength;
        else
            out.value = Value::makeIpAddress(v->val.string[0], v->val.string[1], v->val.string[2], v->val.string[3]);
        break;
    case ASN_OBJECT_ID: {
        // val_len counts bytes, not sub-identifiers: with an 8-byte oid, 80 bytes give n = 10. The
        // limit of 63 is the one fillValue() applies to OID values.
        size_t n = v->val_len / sizeof(oid);
        if (n > 63 || !v->val.objid)
            out.error = agent::WrongLength;
        else
            out.value = Value::makeOid(Oid(v->val.objid, v->val.objid + n));
        break;
    }
    default: out.error = agent::WrongType; break; // Counter64, Opaque, NULL, ...
    }
    return out;
}

// A name equal to the prefix also passes, so exchange() tests separately for a name that has no
// instance after the column.
bool hasPrefix(const oid* name, size_t len, const Oid& prefix) {
    if (len < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (name[i] != prefix[i]) return false;
    return true;
}

class SnmpTransport : public Transport {
public:
    explicit SnmpTransport(const SnmpTarget& target) : m_target(target) {
        initNetSnmp();
        if (!isLoopback(target.address) && !target.allowRemote) return; // refused at every request
        snmp_session s;
        snmp_sess_init(&s);
        std::string peer = "udp:" + addressText(target.address) + ":" + std::to_string(target.port);
        // The session only borrows this pointer, so `peer` has to outlive the snmp_sess_open()
        // call below, which makes its own copy.
        s.peername = const_cast<char*>(peer.c_str());
        s.version = SNMP_VERSION_2c;
        // net-snmp takes the timeout in microseconds: 1500 ms becomes 1500000.
        s.timeout = long(target.timeoutMs) * 1000;
        s.retries = int(target.retries);
        // The community goes with each PDU; the session holds none.
        static u_char none[1] = {0};
        s.community = none;
        s.community_len = 0;
        m_session = snmp_sess_open(&s);
        if (!m_session) detail::log(LogLevel::Host, m_target.label + ": cannot open a UDP session to " + peer);
    }
    ~SnmpTransport() override {
        if (m_session) snmp_sess_close(m_session);
    }

    Reply send(const Request& request, const std::string& community) override {
        Reply reply;
        // The same test as in the constructor, which opened no session for such a target. The log
        // line is written once per transport, while the refusal is repeated for each request.
        if (!isLoopback(m_target.address) && !m_target.allowRemote) {
            if (!m_warned) detail::log(LogLevel::Host, m_target.label + ": agent " + addressText(m_target.address) +
                                                            " is not on loopback; nothing is sent to it");
            m_warned = true;
            reply.refused = CVS_FAILED;
            return reply;
        }
        // Column OIDs without their instances. exchange() appends the instance to form the name it
        // sends and later uses the bare column as the prefix to strip from answers. All names are
        // resolved first, so one unknown object refuses the whole request before anything is sent.
        std::vector<Oid> names;
        for (const VarBind& v : request.vars) {
            std::optional<ObjectInfo> info = resolveObject(v.object);
            if (!info) {
                reply.refused = CVS_FAILED;
                return reply;
            }
            // Built only to check the length of column plus instance against net-snmp's limit;
            // exchange() builds the name again for the PDU.
            Oid full = info->oid;
            full.insert(full.end(), v.instance.begin(), v.instance.end());
            if (full.size() > MAX_OID_LEN) {
                reply.refused = CVS_FAILED;
                return reply;
            }
            names.push_back(std::move(info->oid));
        }
        agent::TranscriptEntry entry;
        // Taken before the exchange, so entries are numbered in the order requests were started.
        entry.sequence = agent::nextTranscriptSequence();
        entry.agent = m_target.label;
        entry.kind = request.kind;
        entry.bulk = request.bulk;
        entry.request = request.vars;
        // Only a set sends values; the other kinds go out with NULL, and the transcript shows them
        // that way.
        if (request.kind != agent::PduKind::Set)
            for (VarBind& v : entry.request) v.value = Value{};
        // Without a session the answer stays unanswered, which ask() reports as CVS_NODATA, and
        // the entry is still recorded.
        if (m_session) reply.answer = exchange(request, names, community);
        entry.answer = reply.answer;
        m_transcript.push_back(std::move(entry));
        return reply;
    }

    // With no type known, setValue() leaves the value Null and exchange() sends it as ASN_NULL.
    std::optional<Type> objectType(const std::string& object) override {
        std::optional<ObjectInfo> info = resolveObject(object);
        return info ? info->type : std::nullopt;
    }
    std::vector<agent::TranscriptEntry> transcript() const override { return m_transcript; }
    void clearTranscript() override { m_transcript.clear(); }

private:
    agent::Answer exchange(const Request& request, const std::vector<Oid>& columns, const std::string& community) {
        int kind = SNMP_MSG_GET;
        switch (request.kind) {
        case agent::PduKind::Get: kind = SNMP_MSG_GET; break;
        case agent::PduKind::GetNext: kind = SNMP_MSG_GETNEXT; break;
        case agent::PduKind::GetBulk: kind = SNMP_MSG_GETBULK; break;
        case agent::PduKind::Set: kind = SNMP_MSG_SET; break;
        }
        netsnmp_pdu* pdu = snmp_pdu_create(kind);
        if (kind == SNMP_MSG_GETBULK) {
            pdu->non_repeaters = long(request.bulk.nonRepeaters);
            pdu->max_repetitions = long(request.bulk.maxRepetitions);
        }
        // The PDU owns this buffer and the library releases it with free(), so it must come from
        // malloc(). The extra byte keeps the size above zero for an empty community.
        pdu->community = static_cast<u_char*>(malloc(community.size() + 1));
        std::memcpy(pdu->community, community.data(), community.size());
        pdu->community_len = community.size();
        for (size_t i = 0; i < request.vars.size(); ++i) {
            Oid full = columns[i];
            full.insert(full.end(), request.vars[i].instance.begin(), request.vars[i].instance.end());
            // net-snmp's oid can be wider than the host's sub-identifiers, so the name is
            // converted element by element.
            std::vector<oid> name(full.begin(), full.end());
            if (kind != SNMP_MSG_SET) {
                snmp_add_null_var(pdu, name.data(), name.size());
                continue;
            }
            const Value& v = request.vars[i].value;
            switch (v.type) {
            case Type::Integer: {
                // The library expects a long for ASN_INTEGER and copies it into the PDU, so a
                // local variable is enough.
                long n = long(v.integer);
                snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_INTEGER, &n, sizeof n);
                break;
            }
            case Type::Counter32:
            case Type::Gauge32:
            case Type::TimeTicks: {
                u_long n = u_long(v.integer);
                u_char t = v.type == Type::Counter32 ? ASN_COUNTER : v.type == Type::Gauge32 ? ASN_GAUGE : ASN_TIMETICKS;
                snmp_pdu_add_variable(pdu, name.data(), name.size(), t, &n, sizeof n);
                break;
            }
            case Type::OctetString:
            case Type::IpAddress:
                snmp_pdu_add_variable(pdu, name.data(), name.size(),
                                      v.type == Type::IpAddress ? ASN_IPADDRESS : ASN_OCTET_STR,
                                      v.octets.empty() ? nullptr : v.octets.data(), v.octets.size());
                break;
            case Type::ObjectId: {
                std::vector<oid> value(v.oid.begin(), v.oid.end());
                // The length is in bytes, hence the multiplication by sizeof(oid).
                snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_OBJECT_ID,
                                      value.empty() ? nullptr : value.data(), value.size() * sizeof(oid));
                break;
            }
            case Type::Null:
                // A value the host could not type: the agent refuses NULL in a set with wrongType.
                snmp_pdu_add_variable(pdu, name.data(), name.size(), ASN_NULL, nullptr, 0);
                break;
            }
        }
        netsnmp_pdu* response = nullptr;
        int status = snmp_sess_synch_response(m_session, pdu, &response); // frees pdu
        agent::Answer answer;
        if (status != STAT_SUCCESS || !response) {
            if (response) snmp_free_pdu(response);
            return answer; // no answer (timeout after the retries, or the packet could not go)
        }
        // Answered means that a response came, even one with an error status. walkStep() depends
        // on this to see TooBig and retry with fewer rows.
        answer.answered = true;
        // Clamped at zero so that a negative number cannot become a huge unsigned one.
        answer.status = uint32_t(std::max<long>(response->errstat, 0));
        answer.errorIndex = uint32_t(std::max<long>(response->errindex, 0));
        size_t n = request.vars.size();
        // The minimum keeps `fixed` from exceeding n, so n - fixed below cannot wrap around.
        size_t fixed = kind == SNMP_MSG_GETBULK ? std::min<size_t>(request.bulk.nonRepeaters, n) : n;
        size_t k = 0;
        for (netsnmp_variable_list* v = response->variables; v; v = v->next_variable, ++k) {
            // Which column this answer belongs to: the same place in a GET, GETNEXT or SET; in a GETBULK,
            // the non-repeaters once, then the repeaters in turn.
            size_t col = k < fixed ? k : (n > fixed ? fixed + (k - fixed) % (n - fixed) : n);
            // With n = 3 and one non-repeater, k = 4 gives 1 + (4 - 1) % 2 = 2, the third column.
            // When every variable is a non-repeater, surplus answers get col = n and end the loop.
            if (col >= n || (kind != SNMP_MSG_GETBULK && k >= n)) break;
            const VarBind& asked = request.vars[col];
            const Oid& prefix = columns[col];
            if (kind == SNMP_MSG_GET || kind == SNMP_MSG_SET) {
                // GET and SET answers keep the instance that was asked for; the name in the
                // response is not compared.
                VarBind out = decode(v, asked.object, asked.instance);
                if (kind == SNMP_MSG_SET) {
                    // A set echoes the requested value with no error; the variable the agent
                    // rejected is marked after the loop, through the error index.
                    out.value = asked.value;
                    out.error = agent::NoError;
                }
                answer.vars.push_back(out);
            } else if (!hasPrefix(v->name, v->name_length, prefix) || v->name_length == prefix.size()) {
                // Past the column: its end, as the simulated agent answers it.
                answer.vars.push_back(VarBind{asked.object, asked.instance, Value{}, agent::EndOfMibView});
            } else {
                // What follows the column is the instance: a column of 10 sub-identifiers answered
                // with a name of 11 leaves an instance of one.
                answer.vars.push_back(decode(v, asked.object, Oid(v->name + prefix.size(), v->name + v->name_length)));
            }
        }
        // The error index counts from 1, so index 1 marks vars[0]; 0 names no variable.
        if (answer.status && answer.errorIndex >= 1 && answer.errorIndex <= answer.vars.size())
            answer.vars[answer.errorIndex - 1].error = answer.status;
        snmp_free_pdu(response);
        return answer;
    }

    SnmpTarget m_target;
    // Null when the target is refused or the session could not be opened.
    void* m_session = nullptr;
    bool m_warned = false;
    // Grows by one entry per request that passes the checks in send(), until clearTranscript().
    std::vector<agent::TranscriptEntry> m_transcript;
};

} // namespace

// The body runs once per process, however many transports are made.
void initNetSnmp() {
    static bool done = false;
    if (done) return;
    done = true;
    // No configuration files, no persistent state, no MIBs at start (setMibDirectories loads them), and
    // no logging: nothing of a PDU, so nothing of the community, goes anywhere.
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    // These options have to be set before init_snmp() below, which is where the library would read
    // its configuration.
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    snmp_disable_log();
    snmp_set_do_debugging(0);
    // The MIB parser reads only the directories the user names (setMibDirectories), none of the defaults.
    setenv("MIBS", "", 1);
    // The last argument replaces a value inherited from the environment; it too must come before
    // init_snmp().
    setenv("MIBDIRS", "", 1);
    init_snmp("stellwark");
}

std::shared_ptr<Transport> snmpTransport(const SnmpTarget& target) { return std::make_shared<SnmpTransport>(target); }

} // namespace skmgmt
