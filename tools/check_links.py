#!/usr/bin/env python3
"""Checks that every relative link in README.md and docs/ leads somewhere.

    tools/check_links.py [ROOT]

A link to a file must name one that exists; a link to a heading (`page.md#heading`,
or `#heading` within the page) must name a heading of that page, written the way the
repository's web view writes it. Links with a scheme (https:, mailto:) are not
followed, and nothing inside code is a link. Prints one line for each link that leads
nowhere and exits with status 1 if there is any.
"""
import os
import re
import sys

LINK = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)(?:\s+"[^"]*")?\)')
CODE_SPAN = re.compile(r'`[^`]*`')
HEADING = re.compile(r'^#{1,6}\s+(.*?)\s*#*\s*$')
FENCE = re.compile(r'^\s*(```|~~~)')


def lines_outside_code(path):
    """(line number, text) of every line outside fenced code blocks."""
    in_fence = False
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                in_fence = not in_fence
            elif not in_fence:
                yield number, line


def anchor(heading):
    """The name the web view gives a heading: lower case, punctuation dropped,
    spaces as hyphens."""
    text = CODE_SPAN.sub(lambda m: m.group(0)[1:-1], heading).lower()
    text = re.sub(r'[^\w\- ]', '', text)
    return text.replace(' ', '-')


def anchors(path):
    names = set()
    seen = {}
    for _, line in lines_outside_code(path):
        m = HEADING.match(line)
        if m:
            name = anchor(m.group(1))
            count = seen.get(name, 0)
            seen[name] = count + 1
            names.add(name if count == 0 else f'{name}-{count}')
    return names


def pages(root):
    yield os.path.join(root, 'README.md')
    for folder, _, files in os.walk(os.path.join(root, 'docs')):
        for name in sorted(files):
            if name.endswith('.md'):
                yield os.path.join(folder, name)


def broken_links(root):
    cache = {}
    for page in pages(root):
        if not os.path.isfile(page):
            continue
        for number, line in lines_outside_code(page):
            for target in LINK.findall(CODE_SPAN.sub('', line)):
                if re.match(r'^[a-zA-Z][a-zA-Z0-9+.-]*:', target):
                    continue
                file_part, _, heading = target.partition('#')
                dest = os.path.normpath(os.path.join(os.path.dirname(page), file_part)) if file_part else page
                where = f'{os.path.relpath(page, root)}:{number}'
                if not os.path.exists(dest):
                    yield f'{where}: {target}: no such file'
                elif heading and dest.endswith('.md'):
                    if dest not in cache:
                        cache[dest] = anchors(dest)
                    if heading not in cache[dest]:
                        yield f'{where}: {target}: no such heading'


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    broken = list(broken_links(os.path.abspath(root)))
    for line in broken:
        print(line, file=sys.stderr)
    return 1 if broken else 0


if __name__ == '__main__':
    sys.exit(main())
