// The simulated agent: GET, GETNEXT within one object's column, SET with the type check and the
// data-driven row behaviours (creation at a new index, a status value that deletes the row, a purge object
// that empties a table), faults for tests, and the transcript of every request.
#include <agent/agent.h>

#include <algorithm>

namespace agent {

// The counter is a function static, so the agents in one process draw from one sequence and their
// transcript entries can be put in request order. The first number given out is 1.
uint64_t nextTranscriptSequence() {
    static uint64_t sequence = 0;
    return ++sequence;
}

namespace {

// An empty instance gives the bare object name, as in a GETNEXT that starts at the top of a
// column; instance {3} of "ifDescr" gives "ifDescr.3".
std::string varName(const VarBind& v) {
    return v.instance.empty() ? v.object : v.object + "." + oidToText(v.instance);
}

// A set value of one class fits an object of that class: the integer types among themselves, an octet
// string for an IpAddress object when it has four octets. Answers the error, or NoError with `stored` set.
uint32_t coerce(const Value& in, Type objectType, Value& stored) {
    // The copy is made and retyped before the checks, so stored is written on the error paths too.
    // Callers may use it only after NoError.
    stored = in;
    stored.type = objectType;
    if (isIntegerType(objectType)) {
        if (!isIntegerType(in.type)) return WrongType;
        // The value is held wider than 32 bits, so the range of the target type is tested here.
        // 4294967295 fits a Gauge32 object but gives WrongValue for an Integer one; -1 is the
        // reverse.
        if (objectType == Type::Integer) {
            if (in.integer < INT32_MIN || in.integer > INT32_MAX) return WrongValue;
        } else if (in.integer < 0 || in.integer > 0xFFFFFFFFll) {
            return WrongValue;
        }
        return NoError;
    }
    if (objectType == Type::OctetString) return in.type == Type::OctetString || in.type == Type::IpAddress ? NoError : WrongType;
    if (objectType == Type::IpAddress) {
        if (in.type != Type::OctetString && in.type != Type::IpAddress) return WrongType;
        return in.octets.size() == 4 ? NoError : WrongLength;
    }
    if (objectType == Type::ObjectId) return in.type == Type::ObjectId ? NoError : WrongType;
    return WrongType;
}

} // namespace

// Builds one line from the kind, the variables asked for and the answer. Requested values are
// printed for a set only, because request() blanks them for the reading kinds.
std::string TranscriptEntry::toText() const {
    std::string s = pduKindName(kind);
    if (kind == PduKind::GetBulk)
        s += " (" + std::to_string(bulk.nonRepeaters) + ", " + std::to_string(bulk.maxRepetitions) + ")";
    for (size_t i = 0; i < request.size(); ++i) {
        s += i ? ", " : " ";
        s += varName(request[i]);
        if (kind == PduKind::Set) s += " = " + request[i].value.toText();
    }
    s += " -> ";
    // A down agent and a community that leads to no data set both end here, and the line does not
    // tell them apart.
    if (!answer.answered) return s + "no answer";
    // A set is summed up by its status and, on failure, the index of the failing variable, counted
    // from 1. The variables of the answer are not printed again.
    if (kind == PduKind::Set) {
        s += errorName(answer.status);
        if (answer.status != NoError) s += " (index " + std::to_string(answer.errorIndex) + ")";
        return s;
    }
    for (size_t i = 0; i < answer.vars.size(); ++i) {
        const VarBind& v = answer.vars[i];
        if (i) s += "; ";
        s += varName(v);
        s += v.error ? std::string(": ") + errorName(v.error) : " = " + v.value.toText();
    }
    return s;
}

Agent::Agent(std::string name, std::string community) : m_name(std::move(name)), m_community(std::move(community)) {
    // The subscript creates the empty base data set, so a request with the bare community is
    // answered even before anything is loaded.
    m_dataSets[""];
}

Agent::~Agent() = default;

bool Agent::hasDataSet(const std::string& suffix) const { return m_dataSets.count(suffix) != 0; }

std::vector<std::string> Agent::dataSets() const {
    std::vector<std::string> out;
    for (auto& [suffix, set] : m_dataSets) out.push_back(suffix);
    return out;
}

// A community is the agent's own one followed by the suffix of a data set. With m_community
// "public", the request community "public" picks suffix "" and "public@5" picks "@5". A shorter or
// different prefix, or a suffix without a data set, gives nullptr, which request() turns into no
// answer.
const Agent::DataSet* Agent::findDataSet(const std::string& community) const {
    if (community.compare(0, m_community.size(), m_community) != 0) return nullptr;
    // The prefix test above has shown that community is at least as long as m_community, so substr
    // cannot throw.
    auto it = m_dataSets.find(community.substr(m_community.size()));
    return it == m_dataSets.end() ? nullptr : &it->second;
}

Agent::DataSet* Agent::findDataSet(const std::string& community) {
    // Casting const away is allowed because this overload runs on a non-const agent; the lookup
    // rule stays in one place.
    return const_cast<DataSet*>(static_cast<const Agent*>(this)->findDataSet(community));
}

// The type goes into m_mib, which all data sets share, so a value set under one suffix fixes the
// object's type for the others too. A missing data set or column is created. The writable and
// creation rules are not consulted; they bind SNMP sets only.
void Agent::setValue(const std::string& object, const Oid& instance, const Value& value, const std::string& suffix) {
    m_mib.types[object] = value.type;
    m_dataSets[suffix].objects[object][instance] = value;
    // The value may have added a row or changed a counted column, so the counts of this data set
    // are worked out again.
    updateCounts(m_dataSets[suffix]);
}

void Agent::eraseValue(const std::string& object, const Oid& instance, const std::string& suffix) {
    auto set = m_dataSets.find(suffix);
    if (set == m_dataSets.end()) return;
    auto obj = set->second.objects.find(object);
    // Erasing the last instance leaves an empty column, which objectNames() skips. The type stays
    // known, so without a fault a GET then answers NoSuchInstance and not NoSuchObject.
    if (obj != set->second.objects.end()) obj->second.erase(instance);
    updateCounts(set->second);
}

// Reads the stored value directly: faults and the down state play no part, and nothing is created
// by looking. An unknown suffix, object or instance gives nullopt.
std::optional<Value> Agent::value(const std::string& object, const Oid& instance, const std::string& suffix) const {
    auto set = m_dataSets.find(suffix);
    if (set == m_dataSets.end()) return std::nullopt;
    auto obj = set->second.objects.find(object);
    if (obj == set->second.objects.end()) return std::nullopt;
    auto it = obj->second.find(instance);
    if (it == obj->second.end()) return std::nullopt;
    return it->second;
}

// The instances come in the key order of the map, which is the order GETNEXT walks them in.
std::vector<Oid> Agent::instances(const std::string& object, const std::string& suffix) const {
    std::vector<Oid> out;
    auto set = m_dataSets.find(suffix);
    if (set == m_dataSets.end()) return out;
    auto obj = set->second.objects.find(object);
    if (obj == set->second.objects.end()) return out;
    for (auto& [inst, v] : obj->second) out.push_back(inst);
    return out;
}

std::vector<std::string> Agent::objectNames(const std::string& suffix) const {
    std::vector<std::string> out;
    auto set = m_dataSets.find(suffix);
    if (set == m_dataSets.end()) return out;
    for (auto& [name, values] : set->second.objects)
        if (!values.empty()) out.push_back(name);
    return out;
}

std::optional<Type> Agent::objectType(const std::string& object) const {
    auto it = m_mib.types.find(object);
    if (it == m_mib.types.end()) return std::nullopt;
    return it->second;
}

void Agent::declareObject(const std::string& object, Type type) { m_mib.types[object] = type; }

void Agent::setWritable(const std::string& object, bool writable) {
    if (writable)
        m_mib.writable.insert(object);
    else
        m_mib.writable.erase(object);
}

void Agent::defineTable(const std::string& table, const std::vector<std::string>& columns) {
    // The back links of the old columns go first. If {a, b} is redefined as {a}, b would otherwise
    // still lead to this table through tableOf, and a set on b could create or delete rows in it.
    for (const std::string& c : m_mib.tables[table]) m_mib.tableOf.erase(c);
    m_mib.tables[table] = columns;
    for (const std::string& c : columns) m_mib.tableOf[c] = table;
}

void Agent::allowRowCreation(const std::string& table, bool allow) {
    if (allow)
        m_mib.creatable.insert(table);
    else
        m_mib.creatable.erase(table);
}

// first is a position in the row's index, counted from 0, and count is how many parts to take. For
// index 5.10.0.0.1, first 1 and count 4 select 10.0.0.1.
void Agent::setIndexColumn(const std::string& column, uint32_t first, uint32_t count) {
    m_mib.indexColumns[column] = {first, count};
}

void Agent::setCreateDefault(const std::string& column, const Value& value) { m_mib.createDefaults[column] = value; }
void Agent::setDeleteValue(const std::string& column, int64_t value) { m_mib.deleteValues[column] = value; }
// Replaces an earlier purge rule of the same object and names a single table, while the @purge
// directive can list several.
void Agent::setPurge(const std::string& object, int64_t value, const std::string& table) {
    m_mib.purges[object] = {value, {table}};
}

// Rules are appended, so calls for one object add up. The recount covers all data sets at once,
// which makes the count readable straight after the call.
void Agent::addCount(const std::string& object, const std::string& table, CountMatch match, const std::string& column,
                     int64_t value) {
    m_mib.counts[object].push_back({table, match, column, value});
    updateAllCounts();
}

void Agent::setReserved(const std::string& table, const std::string& column, int64_t value) {
    m_mib.reserved[table].push_back({column, value});
}

// Data sets are keyed by suffix alone, so they stay as they are and are reached through the new
// prefix from now on.
void Agent::setCommunity(const std::string& community) { m_community = community; }

// Rows are not stored as such: a row exists when at least one column of the table has a value at
// its index. Columns with instances {1, 2} and {2, 3} give the rows 1, 2 and 3. The result is a
// copy, so answerSet() may erase cells while it goes through it.
std::set<Oid> Agent::rowsOf(const DataSet& data, const std::string& table) const {
    std::set<Oid> rows;
    auto columns = m_mib.tables.find(table);
    if (columns == m_mib.tables.end()) return rows;
    for (const std::string& c : columns->second) {
        auto obj = data.objects.find(c);
        if (obj == data.objects.end()) continue;
        for (const auto& [index, v] : obj->second) rows.insert(index);
    }
    return rows;
}

namespace {

const Value* cell(const std::map<std::string, std::map<Oid, Value>>& objects, const std::string& column,
                  const Oid& row) {
    auto obj = objects.find(column);
    if (obj == objects.end()) return nullptr;
    auto it = obj->second.find(row);
    return it == obj->second.end() ? nullptr : &it->second;
}

} // namespace

// One matching rule is enough to reserve a row. A cell that is missing or not an integer matches
// no rule.
bool Agent::isReserved(const DataSet& data, const std::string& table, const Oid& row) const {
    auto rules = m_mib.reserved.find(table);
    if (rules == m_mib.reserved.end()) return false;
    for (const auto& [column, value] : rules->second) {
        const Value* v = cell(data.objects, column, row);
        if (v && isIntegerType(v->type) && v->integer == value) return true;
    }
    return false;
}

// A count object answers what its table holds now, so a read after an add or a delete sees the change.
void Agent::updateCounts(DataSet& data) const {
    for (const auto& [object, rules] : m_mib.counts) {
        auto type = m_mib.types.find(object);
        // The count takes the declared type of its object, so an object without an integer type
        // gets none.
        if (type == m_mib.types.end() || !isIntegerType(type->second)) continue;
        uint32_t n = 0;
        for (const Mib::CountRule& r : rules)
            for (const Oid& row : rowsOf(data, r.table)) {
                const Value* v = r.match == CountMatch::All ? nullptr : cell(data.objects, r.column, row);
                // A missing or non-integer cell counts as not equal. With cells 1, 1, 2 and a
                // fourth row without the cell, Equal 1 counts two rows and NotEqual 1 counts the
                // other two. A row that meets two rules of one object is counted twice.
                bool equal = v && isIntegerType(v->type) && v->integer == r.value;
                if (r.match == CountMatch::All || (r.match == CountMatch::Equal) == equal) ++n;
            }
        Value count;
        count.type = type->second;
        count.integer = type->second == Type::Integer ? int64_t(int32_t(n)) : int64_t(n);
        // The count is a scalar at instance 0 and is written over whatever a load or a set put
        // there, also when it is zero.
        data.objects[object][Oid{0}] = count;
    }
}

void Agent::updateAllCounts() {
    for (auto& [suffix, set] : m_dataSets) updateCounts(set);
}

// These faults hit GET, GETNEXT and GETBULK; sets look only at the separate list filled by
// rejectSet().
void Agent::failInstance(const std::string& object, const Oid& instance, uint32_t error) {
    m_getFaults.push_back({object, instance, error});
}

void Agent::rejectSet(const std::string& object, const Oid& instance, uint32_t error) {
    m_setFaults.push_back({object, instance, error});
}

void Agent::clearFaults() {
    m_getFaults.clear();
    m_setFaults.clear();
}

void Agent::setDown(bool down) { m_down = down; }

// Only sysUpTime moves by hundredths. The steps further down are added once per call, however much
// time the call stands for.
void Agent::advanceUpTime(uint32_t hundredths) {
    for (auto& [suffix, set] : m_dataSets) {
        auto obj = set.objects.find("sysUpTime");
        if (obj == set.objects.end()) continue;
        auto it = obj->second.find(Oid{0});
        // The cast keeps the sum within 32 bits: 4294967290 plus 10 becomes 4.
        if (it != obj->second.end() && it->second.type == Type::TimeTicks)
            it->second.integer = static_cast<uint32_t>(it->second.integer + hundredths);
    }
    // Objects with a step move on every tick, so polls see traffic; 32-bit values wrap as counters do.
    for (const auto& [object, step] : m_mib.steps)
        for (auto& [suffix, set] : m_dataSets) {
            auto obj = set.objects.find(object);
            if (obj == set.objects.end()) continue;
            for (auto& [index, value] : obj->second) {
                if (!isIntegerType(value.type)) continue;
                // An Integer wraps within the signed range, so 2147483647 plus 1 becomes
                // -2147483648. The other integer types wrap to 0 after 4294967295.
                if (value.type == Type::Integer)
                    value.integer = static_cast<int32_t>(static_cast<uint32_t>(value.integer + step));
                else
                    value.integer = static_cast<uint32_t>(value.integer + step);
            }
        }
}

const Agent::Fault* Agent::findFault(const std::vector<Fault>& faults, const std::string& object,
                                     const Oid& instance) const {
    // The list is searched in the order the faults were added and the first match wins, so a later
    // fault for the same instance has no effect until clearFaults(). An empty instance in the
    // fault covers the whole object.
    for (const Fault& f : faults)
        if (f.object == object && (f.instance.empty() || f.instance == instance)) return &f;
    return nullptr;
}

Answer Agent::getBulk(const std::string& community, const std::vector<VarBind>& vars, Bulk bulk) {
    return request(PduKind::GetBulk, community, vars, bulk);
}

// Every kind of request comes through here, and one transcript entry is written whether or not the
// agent answers.
Answer Agent::request(PduKind kind, const std::string& community, const std::vector<VarBind>& vars, Bulk bulk) {
    TranscriptEntry entry;
    entry.sequence = nextTranscriptSequence();
    entry.agent = m_name;
    entry.kind = kind;
    if (kind == PduKind::GetBulk) entry.bulk = bulk;
    entry.request = vars;
    // Values sent with a reading request carry no meaning, so they are blanked in the transcript's
    // copy; vars itself is not touched.
    if (kind != PduKind::Set)
        for (VarBind& v : entry.request) v.value = Value{};
    Answer answer;
    DataSet* data = m_down ? nullptr : findDataSet(community);
    if (data) {
        answer.answered = true;
        switch (kind) {
        case PduKind::Get: answerGet(*data, vars, answer); break;
        case PduKind::GetNext: answerGetNext(*data, vars, answer); break;
        case PduKind::Set: answerSet(*data, vars, answer); break;
        case PduKind::GetBulk: answerGetBulk(*data, vars, bulk, answer); break;
        }
    }
    entry.answer = answer;
    m_transcript.push_back(std::move(entry));
    return answer;
}

void Agent::answerGet(const DataSet& data, const std::vector<VarBind>& vars, Answer& answer) const {
    for (const VarBind& in : vars) {
        VarBind out{in.object, in.instance, Value{}, NoError};
        auto obj = data.objects.find(in.object);
        // The order of the tests decides the error: an object without a type is NoSuchObject, then
        // a fault applies, and only then is the instance looked for. A fault can thus be given for
        // an instance that does not exist.
        if (!m_mib.types.count(in.object)) {
            out.error = NoSuchObject;
        } else if (const Fault* f = findFault(m_getFaults, in.object, in.instance)) {
            out.error = f->error;
        } else if (obj == data.objects.end() || !obj->second.count(in.instance)) {
            out.error = NoSuchInstance;
        } else {
            out.value = obj->second.at(in.instance);
        }
        answer.vars.push_back(out);
    }
}

void Agent::answerGetNext(const DataSet& data, const std::vector<VarBind>& vars, Answer& answer) const {
    for (const VarBind& in : vars) {
        VarBind out{in.object, in.instance, Value{}, NoError};
        auto obj = data.objects.find(in.object);
        if (!m_mib.types.count(in.object)) {
            out.error = NoSuchObject;
        } else if (obj == data.objects.end()) {
            // The type is known but this data set has no column for it, as after declareObject()
            // alone.
            out.error = EndOfMibView;
        } else {
            // Strictly after the instance given, in index order, and never out of this object's column.
            auto it = obj->second.upper_bound(in.instance);
            if (it == obj->second.end()) {
                out.error = EndOfMibView;
            } else {
                out.instance = it->first;
                // The fault is looked up under the instance found, not the one asked for. The
                // instance is already in the answer, so a walk can carry on beyond the faulty
                // cell.
                if (const Fault* f = findFault(m_getFaults, in.object, it->first))
                    out.error = f->error;
                else
                    out.value = it->second;
            }
        }
        answer.vars.push_back(out);
    }
}

void Agent::answerGetBulk(const DataSet& data, const std::vector<VarBind>& vars, Bulk bulk, Answer& answer) const {
    // The limit keeps the iterators below within vars when more non-repeaters are asked for than
    // there are variables. With 1 non-repeater, 3 repetitions and 3 variables, the answer has at
    // most 1 + 3 * 2 = 7 variables.
    size_t fixed = std::min<size_t>(bulk.nonRepeaters, vars.size());
    std::vector<VarBind> first(vars.begin(), vars.begin() + fixed);
    answerGetNext(data, first, answer);
    std::vector<VarBind> cursor(vars.begin() + fixed, vars.end());
    if (cursor.empty()) return;
    for (uint32_t r = 0; r < bulk.maxRepetitions; ++r) {
        // A repetition is added whole or not at all, so a full answer still ends with a complete
        // round.
        if (answer.vars.size() + cursor.size() > kMaxBulkVars) break;
        Answer step;
        answerGetNext(data, cursor, step);
        bool allEnded = true;
        for (size_t i = 0; i < cursor.size(); ++i) {
            const VarBind& v = step.vars[i];
            // A column past its end stays there: its later repetitions answer endOfMibView again.
            if (v.error == EndOfMibView || v.error == NoSuchObject) {
                VarBind ended = cursor[i];
                ended.value = Value{};
                ended.error = v.error;
                answer.vars.push_back(ended);
                cursor[i].error = v.error;
                continue;
            }
            allEnded = false;
            answer.vars.push_back(v);
            // The next round continues after the instance just answered, also when that one
            // carried a fault's error.
            cursor[i].instance = v.instance;
        }
        // When no column moved in this round, the next would repeat it, so one round of ends is
        // the last.
        if (allEnded) break;
    }
}

// The first failing test names the error: an injected fault, then NotWritable, then the type and
// range errors of coerce(), then NoCreation. Nothing is changed here; the converted value is
// handed back for the writing step.
uint32_t Agent::checkSet(const DataSet& data, const VarBind& var, Value& stored) const {
    if (const Fault* f = findFault(m_setFaults, var.object, var.instance)) return f->error;
    auto type = m_mib.types.find(var.object);
    if (type == m_mib.types.end() || !m_mib.writable.count(var.object)) return NotWritable;
    if (uint32_t e = coerce(var.value, type->second, stored)) return e;
    auto obj = data.objects.find(var.object);
    bool exists = obj != data.objects.end() && obj->second.count(var.instance);
    // A missing instance may be written only in a column of a table that allows row creation. A
    // writable scalar without a value therefore answers NoCreation.
    if (!exists) {
        auto table = m_mib.tableOf.find(var.object);
        if (table == m_mib.tableOf.end() || !m_mib.creatable.count(table->second)) return NoCreation;
    }
    return NoError;
}

void Agent::answerSet(DataSet& data, const std::vector<VarBind>& vars, Answer& answer) {
    // All or nothing, as SNMP sets are: check every variable before anything is written.
    std::vector<Value> stored(vars.size());
    answer.vars = vars;
    for (size_t i = 0; i < vars.size(); ++i) {
        if (uint32_t e = checkSet(data, vars[i], stored[i])) {
            answer.status = e;
            // The error index counts from 1, and the first failing variable ends the set with the
            // data untouched.
            answer.errorIndex = static_cast<uint32_t>(i + 1);
            answer.vars[i].error = e;
            return;
        }
    }
    std::vector<std::pair<std::string, Oid>> created; // (table, index)
    for (size_t i = 0; i < vars.size(); ++i) {
        auto& column = data.objects[vars[i].object];
        auto table = m_mib.tableOf.find(vars[i].object);
        // This must be asked before the write below, which makes the instance exist. It looks at
        // the cell and not the row, so filling a gap in an existing row also leads to the
        // completion step.
        if (!column.count(vars[i].instance) && table != m_mib.tableOf.end())
            created.push_back({table->second, vars[i].instance});
        column[vars[i].instance] = stored[i];
        answer.vars[i].value = stored[i];
    }
    // A new row gets its index columns and the defaults of the columns the set did not give.
    for (auto& [table, index] : created) {
        for (const std::string& col : m_mib.tables[table]) {
            auto& column = data.objects[col];
            // Cells that exist, from this set or from before, are kept. This also makes it
            // harmless that a row set through two new columns is listed twice in created.
            if (column.count(index)) continue;
            auto ix = m_mib.indexColumns.find(col);
            auto def = m_mib.createDefaults.find(col);
            auto type = m_mib.types.find(col);
            if (ix != m_mib.indexColumns.end() && type != m_mib.types.end()) {
                uint32_t first = ix->second.first, count = ix->second.second;
                Value v;
                v.type = type->second;
                // An integer column takes the single index part at first; the other types take up
                // to count parts. For index 5.10.0.0.1, first 0 gives an integer column 5, and
                // first 1 with count 4 gives an IpAddress column the octets 10, 0, 0, 1.
                if (isIntegerType(v.type)) {
                    if (first < index.size()) v.integer = index[first];
                } else if (v.type == Type::ObjectId) {
                    for (uint32_t k = first; k < first + count && k < index.size(); ++k) v.oid.push_back(index[k]);
                } else {
                    for (uint32_t k = first; k < first + count && k < index.size(); ++k)
                        v.octets.push_back(static_cast<uint8_t>(index[k]));
                }
                column[index] = v;
            } else if (def != m_mib.createDefaults.end()) {
                column[index] = def->second;
            }
        }
    }
    // Deleting and purging come last, so that nothing of the same set brings the rows back.
    for (size_t i = 0; i < vars.size(); ++i) {
        if (!isIntegerType(stored[i].type)) continue;
        auto del = m_mib.deleteValues.find(vars[i].object);
        auto table = m_mib.tableOf.find(vars[i].object);
        // The whole row at this instance goes, including cells written a moment ago, so a set that
        // creates a row with the delete value leaves no row.
        if (del != m_mib.deleteValues.end() && del->second == stored[i].integer && table != m_mib.tableOf.end())
            for (const std::string& col : m_mib.tables[table->second]) data.objects[col].erase(vars[i].instance);
        auto purge = m_mib.purges.find(vars[i].object);
        if (purge != m_mib.purges.end() && purge->second.first == stored[i].integer)
            for (const std::string& table : purge->second.second)
                for (const Oid& row : rowsOf(data, table)) {
                    // The test runs while the row still has its cells; after the erasing below
                    // there would be nothing to compare with the rules.
                    if (isReserved(data, table, row)) continue; // what the bridge keeps: its reserved entries
                    for (const std::string& col : m_mib.tables[table]) data.objects[col].erase(row);
                }
    }
    // A set touches one data set, so only its counts are renewed, after the last row has come or
    // gone.
    updateCounts(data);
}

std::string Agent::transcriptText() const {
    std::string s;
    for (const TranscriptEntry& e : m_transcript) s += e.toText() + "\n";
    return s;
}

} // namespace agent
