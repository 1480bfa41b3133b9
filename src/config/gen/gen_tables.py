#!/usr/bin/env python3
"""Emits the C++ of every config table from the declarative table schema.

Usage: gen_tables.py <schema> <out-dir> <chunks>
Writes <out-dir>/config/tables/<Class>.h for every table, AllConfTables.h, the definitions in
<out-dir>/ConfTables<k>.cpp (k < chunks), the registry list ConfFactList.cpp and the schema
catalogue ConfSchemaTables.cpp. Files whose content is unchanged are left untouched, so an edit of
one table recompiles little.
"""
import os
import re
import sys

# The field types: texts and arrays are views into the store that holds the row's cells.
CPP = {
    'int': 'std::int32_t', 'long': 'std::int64_t', 'float': 'float', 'bool': 'bool', 'string': 'ConfText',
    'int[]': 'ConfList<std::int32_t>', 'float[]': 'ConfList<float>', 'string[]': 'ConfList<ConfText>',
}
# The key type of the table class (a text key is looked up by view).
KEY = {'int': 'std::int32_t', 'string': 'std::string'}
# The parameters of the constructor from values, which copies texts and arrays into the row's store.
PARAM = {
    'int': 'std::int32_t', 'long': 'std::int64_t', 'float': 'float', 'bool': 'bool', 'string': 'std::string_view',
    'int[]': 'ConfListArg<std::int32_t>', 'float[]': 'ConfListArg<float>', 'string[]': 'const ConfTextListArg&',
}
READ = {
    'int': 'r.Int()', 'long': 'r.Long()', 'float': 'r.Float()', 'bool': 'r.Bool()', 'string': 'r.Text()',
    'int[]': 'r.Ints()', 'float[]': 'r.Floats()', 'string[]': 'r.Texts()',
}
# What the load's check of a row does with each cell after the key: fixed sizes are passed over
# in runs, counted cells one by one.
FIXED = {'int': 4, 'long': 8, 'float': 4, 'bool': 1}
SCAN = {'string': 's.Text();', 'int[]': 's.Numbers();', 'float[]': 's.Numbers();', 'string[]': 's.Texts();'}
SCAN_KEY = {'int': ('std::int32_t', 's.IntKey()'), 'string': ('std::string_view', 's.TextKey()')}
OWN = {
    'string': 'Own().Text(%s)', 'int[]': 'Own().List(%s.Items())', 'float[]': 'Own().List(%s.Items())',
    'string[]': 'Own().Texts(%s.Items())',
}
ENUM = {
    'int': 'Int', 'long': 'Long', 'float': 'Float', 'bool': 'Bool', 'string': 'String', 'int[]': 'IntArray',
    'float[]': 'FloatArray', 'string[]': 'StringArray',
}
RESERVED = {'resLoaded', 'array', 'dic', 'Init', 'Get', 'GetConfig', 'Clear', 'TableName', 'FileName',
            'ColumnCount', 'VisitColumns', 'RowPtr', 'KeyArg', 'Own', 'own_', 'generation', 'OnLoadFile', 'OnLoadBytes',
            'ScanRow', 'DecodeRows'}
HEADER = '// Generated from src/config/schema/tables.schema by src/config/gen/gen_tables.py. Do not edit.\n'


class Table:
    def __init__(self, cls, attrs, line):
        self.cls, self.line = cls, line
        self.file = attrs.pop('file')
        self.flag = attrs.pop('flag')
        key = attrs.pop('key')
        self.key_name, self.key_type = key.split(':')
        self.registered = attrs.pop('registered', 'yes') == 'yes'
        if attrs:
            fail(line, 'unknown attributes ' + ', '.join(attrs))
        self.columns = []


def fail(line, msg):
    sys.exit('tables.schema:%d: %s' % (line, msg))


def parse(path):
    tables, seen = [], set()
    for n, raw in enumerate(open(path, encoding='utf-8'), 1):
        text = raw.rstrip('\n')
        if not text.strip() or text.lstrip().startswith('#'):
            continue
        if text.startswith('table '):
            parts = text.split()
            attrs = dict(p.split('=', 1) for p in parts[2:])
            t = Table(parts[1], attrs, n)
            if t.cls in seen:
                fail(n, 'table declared twice: ' + t.cls)
            seen.add(t.cls)
            if t.cls != 'Conf' + t.flag or t.file != t.flag + '.bytes':
                fail(n, 'class, flag and file must agree: ' + t.cls)
            tables.append(t)
        elif text.startswith('  ') and tables:
            parts = text.split()
            if len(parts) != 2 or parts[1] not in CPP:
                fail(n, 'a column is a name and a type: ' + text.strip())
            name, typ = parts
            if not re.match(r'^[A-Za-z_]\w*$', name) or name in RESERVED:
                fail(n, 'not a usable column name: ' + name)
            if name in (c[0] for c in tables[-1].columns):
                fail(n, 'column declared twice: ' + name)
            tables[-1].columns.append((name, typ))
        else:
            fail(n, 'neither a table nor a column line')
    for t in tables:
        if not t.columns or t.columns[0][0] != t.key_name or t.key_name != 'sn':
            fail(t.line, t.cls + ': the first column is the key sn')
        if t.columns[0][1] != t.key_type or t.key_type not in ('int', 'string'):
            fail(t.line, t.cls + ': the key is an int or a string and matches its column')
    return tables


def header(t):
    key = KEY[t.key_type]
    out = [HEADER, '#pragma once\n#include <cstdint>\n#include <span>\n#include <string>\n#include <string_view>\n'
           '#include <vector>\n\n#include "config/ConfTable.h"\n\n']
    out.append('class %s final : public ConfTable<%s, %s> {\npublic:\n' % (t.cls, t.cls, key))
    out.append('    static constexpr std::string_view TableName = "%s";\n' % t.flag)
    out.append('    static constexpr std::string_view FileName = "%s";\n' % t.file)
    out.append('    static constexpr std::int16_t ColumnCount = %d;\n\n' % len(t.columns))
    for name, typ in t.columns:
        out.append('    const %s %s{};\n' % (CPP[typ], name))
    out.append('\n    %s() = default;\n' % t.cls)
    params = ', '.join('%s %s' % (PARAM[typ], name) for name, typ in t.columns)
    out.append('    // A row from values; it keeps copies of its texts and arrays.\n')
    out.append('    %s(%s);\n' % (t.cls, params))
    out.append('    // A copy keeps its own texts and arrays, so it outlives the table it came from.\n')
    out.append('    %s(const %s& other);\n' % (t.cls, t.cls))
    out.append('    %s(%s&&) noexcept = default;\n' % (t.cls, t.cls))
    out.append('    // Reads one row, its columns in file order, into the store of the reader.\n')
    out.append('    explicit %s(ConfRowReader& r);\n' % t.cls)
    out.append('    // Checks one row as the constructor would read it and gives its key.\n')
    out.append('    static %s ScanRow(ConfRowScan& s);\n\n' % SCAN_KEY[t.key_type][0])
    out.append('    // Calls visit(name, member pointer) for each column in file order until one returns true.\n')
    out.append('    template <class V>\n    static bool VisitColumns(V&& visit) {\n        return ')
    out.append('\n            || '.join('visit("%s", &%s::%s)' % (n, t.cls, n) for n, _ in t.columns))
    out.append(';\n    }\n')
    out.append('\n#if __has_include("config/rules/%s.members.h")\n#include "config/rules/%s.members.h"\n#endif\n' % (t.cls, t.cls))
    out.append('};\n\nextern template class ConfTable<%s, %s>;\n' % (t.cls, key))
    return ''.join(out)


def definitions(t):
    key = KEY[t.key_type]
    params = ', '.join('%s %s' % (PARAM[typ], name) for name, typ in t.columns)
    owns = any(typ in OWN for _, typ in t.columns)
    base = ['ConfTable(std::make_shared<ConfStore>())'] if owns else []
    inits = ', '.join(base + ['%s(%s)' % (n, OWN[typ] % n if typ in OWN else n) for n, typ in t.columns])
    copies = ', '.join('other.%s' % n for n, _ in t.columns)
    reads = ', '.join('%s(%s)' % (n, READ[typ]) for n, typ in t.columns)
    key_type, key_read = SCAN_KEY[t.key_type]
    scans, run = [], 0
    for _, typ in t.columns[1:]:
        if typ in FIXED:
            run += FIXED[typ]
            continue
        if run:
            scans.append('s.Skip(%d);' % run)
            run = 0
        scans.append(SCAN[typ])
    if run:
        scans.append('s.Skip(%d);' % run)
    scan = ('%s %s::ScanRow(ConfRowScan& s) {\n    const %s key = %s;\n%s    return key;\n}\n\n'
            % (key_type, t.cls, key_type, key_read, ''.join('    %s\n' % x for x in scans)))
    return ('%s::%s(%s)\n    : %s {}\n\n%s::%s(const %s& other) : %s(%s) {}\n\n'
            '%s::%s(ConfRowReader& r)\n    : %s {}\n\n%stemplate class ConfTable<%s, %s>;\n\n'
            % (t.cls, t.cls, params, inits, t.cls, t.cls, t.cls, t.cls, copies, t.cls, t.cls, reads, scan, t.cls, key))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path) and open(path, encoding='utf-8').read() == text:
        return
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    schema, out, chunks = sys.argv[1], sys.argv[2], int(sys.argv[3])
    tables = parse(schema)
    for t in tables:
        write(os.path.join(out, 'config/tables/%s.h' % t.cls), header(t))
    write(os.path.join(out, 'config/tables/AllConfTables.h'),
          HEADER + '#pragma once\n' + ''.join('#include "config/tables/%s.h"\n' % t.cls for t in tables))
    for k in range(chunks):
        part = tables[k::chunks]
        text = HEADER + '#include <utility>\n\n#include "config/ConfFact.h"\n'
        text = text.replace('#include <utility>\n', '#include <memory>\n#include <utility>\n')
        text += ''.join('#include "config/tables/%s.h"\n' % t.cls for t in part) + '\n'
        text += ''.join(definitions(t) for t in part)
        if part:
            text += 'namespace conf_registry {\ntemplate <class T>\nstd::size_t rowCount() { return T::array.size(); }\n'
            text += ''.join('extern const Game::ConfFact::Entry k%s{"%s", &%s::Init, &%s::Clear, &%s::resLoaded, &rowCount<%s>, '
                            '%s::FileName, &%s::OnLoadFile, &%s::DecodeRows};\n' % ((t.cls,) * 9) for t in part)
            text += '}  // namespace conf_registry\n'
        write(os.path.join(out, 'ConfTables%d.cpp' % k), text)
    # The registry list names each table's entry, defined beside the table's code, so that the list
    # itself includes no table header.
    reg = [t for t in tables if t.registered]
    text = HEADER + '#include "config/ConfFact.h"\n\nnamespace conf_registry {\n'
    text += ''.join('extern const Game::ConfFact::Entry k%s;\n' % t.cls for t in tables)
    text += '}  // namespace conf_registry\n\nnamespace Game {\n\nstd::span<const ConfFact::Entry> ConfFact::Tables() {\n'
    text += '    static const ConfFact::Entry tables[] = {\n'
    text += ''.join('        conf_registry::k%s,\n' % t.cls for t in reg)
    text += '    };\n    return tables;\n}\n\nstd::span<const ConfFact::Entry> ConfFact::AllTables() {\n'
    text += '    static const ConfFact::Entry tables[] = {\n'
    text += ''.join('        conf_registry::k%s,\n' % t.cls for t in tables)
    text += '    };\n    return tables;\n}\n\n}  // namespace Game\n'
    write(os.path.join(out, 'ConfFactList.cpp'), text)
    text = HEADER + '#include "config/ConfSchema.h"\n\nnamespace {\nusing enum ColumnType;\n'
    for t in tables:
        text += 'constexpr ColumnSchema k%s[] = {%s};\n' % (t.cls, ', '.join('{"%s", %s}' % (n, ENUM[ty]) for n, ty in t.columns))
    text += 'constexpr TableSchema kTables[] = {\n'
    for t in tables:
        text += '    {"%s", "%s", "%s", %s, %s, k%s},\n' % (t.cls, t.file, t.flag, ENUM[t.key_type],
                                                         'true' if t.registered else 'false', t.cls)
    text += '};\n}  // namespace\n\nstd::span<const TableSchema> ConfSchema::Tables() { return kTables; }\n\n'
    text += 'const TableSchema* ConfSchema::Find(std::string_view flag) {\n    for (const auto& t : kTables)\n'
    text += '        if (t.flag == flag) return &t;\n    return nullptr;\n}\n'
    write(os.path.join(out, 'ConfSchemaTables.cpp'), text)


if __name__ == '__main__':
    main()
