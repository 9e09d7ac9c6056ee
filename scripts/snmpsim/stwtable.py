# snmpsim variation module "stwtable": a table that takes new rows, as the agents the host manages do.
# snmpsim's write cache writes only instances its data file holds; a row this module serves may be made
# by a SET at a new index, and removed by its status column's delete value. Each column of the table is a
# subtree record "COLUMN-OID|:stwtable|TABLE" in the .snmprec; the rows come from the .json beside it
# (written by stellwark-snmprec with the index columns, the defaults of a new row, and the delete values).
import json

from snmpsim.grammar.snmprec import SnmprecGrammar
from pysnmp.proto.rfc1902 import ObjectName
from pysnmp.smi import exval
from pyasn1.type import univ

_grammar = SnmprecGrammar()
_files = {}  # data file -> {table: {...}}


def init(**context):
    pass


def _value(tag, text):
    if tag.endswith('x'):
        return _grammar.tagMap[tag[:-1]](hexValue=text)
    return _grammar.tagMap[tag](text)


def _tables(dataFile):
    if dataFile not in _files:
        with open(dataFile[:-len('.snmprec')] + '.json') as f:
            tables = json.load(f)['tables']
        for table in tables.values():
            table['cols'] = {}
            for col, c in table['columns'].items():
                key = tuple(int(x) for x in col.split('.'))
                rows = {}
                for index, text in c['rows'].items():
                    rows[tuple(int(x) for x in index.split('.'))] = _value(c['tag'], text)
                table['cols'][key] = {'tag': c['tag'].rstrip('x'), 'rawtag': c['tag'], 'rows': rows,
                                      'name': col}
        _files[dataFile] = tables
    return _files[dataFile]


def _create(table, index):
    # A new row: the index columns from the index, the defaults, as the host's simulated agent does.
    for key, col in table['cols'].items():
        if index in col['rows']:
            continue
        name = col['name']
        if name in table['index']:
            first, count = table['index'][name]
            subs = index[first:first + count]
            if col['tag'] == '4':
                col['rows'][index] = univ.OctetString(bytes(x & 0xFF for x in subs))
            elif col['tag'] == '6':
                col['rows'][index] = univ.ObjectIdentifier(subs)
            else:
                col['rows'][index] = _value(col['rawtag'], str(subs[0] if subs else 0))
        elif name in table['defaults']:
            col['rows'][index] = _value(col['rawtag'], table['defaults'][name])


def variate(oid, tag, value, **context):
    tables = _tables(context['dataFile'])
    table = tables.get(value)
    base = tuple(oid)
    if table is None or base not in table['cols']:
        return context['origOid'], tag, context['errorStatus']
    col = table['cols'][base]
    asked = tuple(context['origOid'])
    under = asked[:len(base)] == base
    index = asked[len(base):] if under else None

    if context['setFlag']:
        if not under or not index:
            return context['origOid'], tag, context['errorStatus']
        new = context['origValue']
        if index in col['rows'] and not col['rows'][index].isSameTypeWith(new):
            return context['origOid'], tag, context['errorStatus']
        created = not any(index in c['rows'] for c in table['cols'].values())
        col['rows'][index] = new
        if created:
            _create(table, index)
        name = col['name']
        if name in table['delete'] and int(new) == table['delete'][name]:
            for c in table['cols'].values():
                c['rows'].pop(index, None)
        return context['origOid'], col['tag'], new

    if context['nextFlag']:
        after = [i for i in sorted(col['rows']) if not under or i > index]
        if not under and asked > base:
            after = []
        if not after:
            return context['origOid'], tag, exval.endOfMib  # snmpsim goes on with the next record
        return ObjectName(base + after[0]), col['tag'], col['rows'][after[0]]

    if under and index in col['rows']:
        return context['origOid'], col['tag'], col['rows'][index]
    return context['origOid'], tag, context['errorStatus']


def shutdown(**context):
    pass
