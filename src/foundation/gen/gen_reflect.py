#!/usr/bin/env python3
"""Writes the run-time descriptions of a layer's marked enumerations and classes.

usage: gen_reflect.py <module> <out-dir> <src-root> <header>...

A marker line names the declaration that follows it by its qualified name:
    // reflect enum OutLog::LogLevel
    // reflect class ClassTargetEnumValueHelper::TestClass
Records ("attributes") are "// @Name(arguments)" comments: on the lines between a marker and its
declaration for the declaration itself, and at the end of a member's or field's own line for it.
"@Name(...)" makes a NameAttribute from those arguments. A public const getter becomes a property
when its line ends with "// reflect property".

Out: reflect/<module>Reflect.h (the enumeration tables, one specialisation each) and
<module>Reflect.cpp (the class table of the module, in header and declaration order).
"""
import os
import re
import sys

MARK = re.compile(r'^\s*//\s*reflect\s+(enum|class)\s+([\w:]+)\s*$')
ATTR = re.compile(r'@(\w+)\((.*?)\)(?=\s*(?:@|$))')
DECL_ENUM = re.compile(r'^\s*enum\s+(?:class|struct)\s+\w+')
DECL_CLASS = re.compile(r'^\s*(class|struct)\s+(\w+)(?:\s+final)?\s*(?::\s*(?:public\s+)?([\w:<>, ]+?))?\s*\{')
FIELD = re.compile(r'^\s*((?:const\s+)?[\w:]+(?:<[^;()]*>)?[\s\*&]*)\s+(\w+)\s*(?:=[^;]*|\{[^;]*\})?;')
PROPERTY = re.compile(r'^\s*(?:virtual\s+)?([\w:<>, \*&]+?)\s+(\w+)\(\)\s*const\b.*//\s*reflect property\s*$')


def attrs_of(comment):
    return [(name + 'Attribute', args) for name, args in ATTR.findall(comment)]


def split_comment(line):
    at = line.find('//')
    return (line, '') if at < 0 else (line[:at], line[at + 2:])


def read_enum(lines, i):
    body = []
    depth = 0
    while i < len(lines):
        code, comment = split_comment(lines[i])
        if '{' in code:
            depth += 1
            code = code[code.index('{') + 1:]
        if depth:
            end = '}' in code
            if end:
                code = code[:code.index('}')]
            body.append((code, comment))
            if end:
                break
        i += 1
    members = []
    for code, comment in body:
        names = [m.split('=')[0].strip() for m in code.split(',')]
        names = [n for n in names if n]
        for n in names:
            members.append((n, attrs_of(comment) if len(names) == 1 else []))
    return members, i


def read_class(lines, i):
    m = DECL_CLASS.match(split_comment(lines[i])[0])
    kind, base = m.group(1), m.group(3)
    public = kind == 'struct'
    fields, props = [], []
    depth = 0
    while i < len(lines):
        code, comment = split_comment(lines[i])
        opens, closes = code.count('{'), code.count('}')
        if depth == 1:
            access = re.match(r'^\s*(public|private|protected)\s*:', code)
            if access:
                public = access.group(1) == 'public'
            elif public:
                p = PROPERTY.match(lines[i])
                if p:
                    props.append(p.group(2))
                elif '(' not in code and not re.match(r'^\s*(static|using|friend|typedef|enum|struct|class|inline|template)\b', code):
                    f = FIELD.match(code)
                    if f:
                        fields.append((f.group(2), attrs_of(comment)))
        depth += opens - closes
        if depth <= 0 and (opens or closes) and i > 0 and closes:
            break
        i += 1
    return base.strip() if base else None, fields, props, i


def scan(path):
    lines = open(path, encoding='utf-8').read().split('\n')
    enums, classes = [], []
    i = 0
    while i < len(lines):
        mark = MARK.match(lines[i])
        if not mark:
            i += 1
            continue
        kind, qname = mark.groups()
        own = []
        i += 1
        while i < len(lines) and lines[i].strip().startswith('//'):
            own += attrs_of(lines[i].strip()[2:])
            i += 1
        if kind == 'enum':
            if not DECL_ENUM.match(lines[i]):
                sys.exit(f'{path}:{i + 1}: "reflect enum" is not followed by an enumeration')
            members, i = read_enum(lines, i)
            enums.append((qname, members))
        else:
            if not DECL_CLASS.match(lines[i]):
                sys.exit(f'{path}:{i + 1}: "reflect class" is not followed by a class')
            base, fields, props, i = read_class(lines, i)
            classes.append((qname, base, own, fields, props))
    return enums, classes


def records(attrs):
    return '{' + ', '.join(f'std::make_shared<const {n}>({a})' for n, a in attrs) + '}'


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path) and open(path, encoding='utf-8').read() == text:
        return
    open(path, 'w', encoding='utf-8').write(text)


def main():
    module, out_dir, src_root, headers = sys.argv[1], sys.argv[2], sys.argv[3], sorted(sys.argv[4:])
    includes, all_enums, all_classes = [], [], []
    for h in headers:
        enums, classes = scan(h)
        if enums or classes:
            includes.append(os.path.relpath(h, src_root))
        all_enums += enums
        all_classes += classes

    inc = ''.join(f'#include "{p}"\n' for p in includes)
    hdr = ['// Generated from the marked declarations of the layer; do not edit.', '#pragma once',
           '#include "foundation/Reflect.h"', inc]
    for qname, members in all_enums:
        rows = ',\n'.join(f'            {{"{n}", static_cast<std::int64_t>({qname}::{n}), {records(a)}}}' for n, a in members)
        hdr.append(f'''template <>
struct EnumReflect<{qname}> {{
    static const EnumInfo& Info() {{
        static const EnumInfo info{{"{qname}", {{
{rows}}}}};
        return info;
    }}
}};
''')
    write_if_changed(os.path.join(out_dir, 'reflect', f'{module}Reflect.h'), '\n'.join(hdr))

    cpp = ['// Generated from the marked declarations of the layer; do not edit.',
           f'#include "reflect/{module}Reflect.h"', '', f'const ModuleInfo& ReflectModule_{module}() {{',
           f'    static const ModuleInfo module{{"{module}", {{']
    for qname, base, own, fields, props in all_classes:
        base_expr = f'std::type_index(typeid({base}))' if base else 'std::nullopt'
        field_rows = ', '.join(f'ReflectField<{qname}>("{n}", &{qname}::{n}, {records(a)})' for n, a in fields)
        prop_rows = ', '.join(f'ReflectProperty<{qname}>("{n}", &{qname}::{n})' for n in props)
        targs = f'{qname}, {base}' if base else qname
        cpp.append(f'        ReflectClass<{targs}>("{qname}", {base_expr}, {records(own)}, {{{field_rows}}}, {{{prop_rows}}}),')
    cpp += ['    }};', '    return module;', '}', '']
    write_if_changed(os.path.join(out_dir, f'{module}Reflect.cpp'), '\n'.join(cpp))


if __name__ == '__main__':
    main()
