#!/usr/bin/env python3
"""Checks the include graph of the sources against the link graph of the build.

Reads the layer table that the configure step writes (<build>/layers.tsv, cmake/VarkelLayers.cmake)
and fails when:
  - a file includes a header of the tree that belongs to no target;
  - a file includes a header of a library that its target neither is nor links (directly, or
    through the public interface of what it links);
  - a product library (vk_add_library) that is not declared GUI includes a Qt Widgets header;
  - a target lists a file outside its own folder.
usage: check_layers.py <layers.tsv> <source root>
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
CODE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c')


def strip_genex(entry):
    """The target named by one link entry, or None for entries that give no compile access."""
    if entry.startswith('$<LINK_ONLY:'):
        return None
    match = re.match(r'^\$<LINK_LIBRARY:[^,]*,(.*)>$', entry)
    if match:
        entry = match.group(1)
    if entry.startswith('$<') or entry.startswith('-'):
        return None
    return entry.split('::@')[0]


def split_list(text):
    """Splits a CMake list, keeping the ';' inside generator expressions."""
    items, depth, current = [], 0, ''
    for char in text:
        if char == ';' and depth == 0:
            items.append(current)
            current = ''
            continue
        if char == '<' and current.endswith('$'):
            depth += 1
        elif char == '>' and depth > 0:
            depth -= 1
        current += char
    items.append(current)
    return [item for item in items if item]


def main():
    table_path, root = sys.argv[1], os.path.realpath(sys.argv[2])
    targets = {}
    widgets_dir = ''
    with open(table_path, encoding='utf-8') as table:
        for line in table:
            fields = line.rstrip('\n').split('\t')
            if fields[0] == '#widgets':
                widgets_dir = fields[1] if len(fields) > 1 else ''
                continue
            name, kind, gui, folder, files, links, interface_links = fields
            targets[name] = {
                'kind': kind,
                'widgets_allowed': gui != 'layer',
                'folder': os.path.realpath(folder),
                'files': [os.path.realpath(f) for f in split_list(files)],
                'links': [t for t in map(strip_genex, split_list(links)) if t],
                'interface': [t for t in map(strip_genex, split_list(interface_links)) if t],
            }

    build_dir = os.path.realpath(os.path.dirname(table_path))
    in_tree = lambda path: path.startswith(root + os.sep) and not path.startswith(build_dir + os.sep) \
        and os.sep + 'build' + os.sep not in path[len(root):]

    owners = {}
    for name, target in targets.items():
        for path in target['files']:
            if in_tree(path):
                owners.setdefault(path, set()).add(name)

    def usable(name, seen):
        """The target and what its public interface brings, recursively."""
        if name in seen or name not in targets:
            return
        seen.add(name)
        for dependency in targets[name]['interface']:
            usable(dependency, seen)

    errors = []
    for name, target in sorted(targets.items()):
        allowed = set()
        usable(name, allowed)
        for dependency in target['links']:
            usable(dependency, allowed)
        for path in target['files']:
            if not in_tree(path) or not path.endswith(CODE_SUFFIXES) or not os.path.isfile(path):
                continue
            shown = os.path.relpath(path, root)
            if not path.startswith(target['folder'] + os.sep):
                errors.append(f'{shown}: listed by {name}, whose folder is {os.path.relpath(target["folder"], root)}')
            with open(path, encoding='utf-8', errors='replace') as source:
                text = source.read()
            for bracket, included in INCLUDE.findall(text):
                candidates = [os.path.join(root, included)]
                if bracket == '"':
                    candidates.insert(0, os.path.join(os.path.dirname(path), included))
                header = next((os.path.realpath(c) for c in candidates if os.path.isfile(c)), None)
                if header is None or not in_tree(header):
                    if not target['widgets_allowed'] and widgets_dir and bracket == '<':
                        base = included.split('/', 1)[1] if included.startswith('QtWidgets/') else included
                        if os.path.isfile(os.path.join(widgets_dir, base)):
                            errors.append(f'{shown}: {name} is no GUI library and includes Qt Widgets <{included}>')
                    continue
                header_owners = owners.get(header)
                if not header_owners:
                    errors.append(f'{shown}: includes {included}, which no target lists')
                elif not header_owners & allowed:
                    owner_text = ', '.join(sorted(header_owners))
                    errors.append(f'{shown}: {name} includes {included} of {owner_text} without linking it')

    for error in sorted(set(errors)):
        print(error)
    if errors:
        print(f'layer check: {len(set(errors))} problem(s)', file=sys.stderr)
        return 1
    print(f'layer check: {len(targets)} targets, includes within their links')
    return 0


if __name__ == '__main__':
    sys.exit(main())
