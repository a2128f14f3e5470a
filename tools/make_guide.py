#!/usr/bin/env python3
"""Builds the user's guide and the dialogs' pop-up help from one source.

    make_guide.py GUIDE.MD IDS.H MARKDOWN_PY TQ.HTM HELP_TEXTS.H

GUIDE.MD is Markdown (Python-Markdown with attribute lists, definition
lists, tables and a table of contents).  An anchor may name an identifier of
IDS.H, {#IDC_SKIP}: it becomes that identifier's number, the help context
the program asks for.  A control's entry is a definition list item whose
term carries its anchor; the first paragraph of its definition is the text
of the control's pop-up.

TQ.HTM is one self-contained page: the style sheet inside it, no scripts,
nothing from the web.  HELP_TEXTS.H holds the pop-up texts as an X-macro
list of (context, UTF-8 text), for the program.
"""
import html
import json
import re
import subprocess
import sys
import tempfile
from html.parser import HTMLParser
from pathlib import Path

STYLE = """
body { font-family: "Segoe UI", Tahoma, sans-serif; line-height: 1.5; max-width: 46em; margin: 0 auto;
       padding: 1em 1.5em 3em; color: #1b1b1b; background: #fff; }
h1, h2, h3, h4 { line-height: 1.25; }
h2 { border-bottom: 1px solid #ccc; padding-bottom: 0.2em; margin-top: 2em; }
:target { outline: 2px solid #0a64a4; outline-offset: 4px; }
dt { font-weight: bold; margin-top: 0.8em; }
dd { margin-left: 1.5em; }
dd p { margin: 0.2em 0 0.5em; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
code, pre { font-family: Consolas, "DejaVu Sans Mono", monospace; }
pre { background: #f4f4f4; padding: 0.6em 0.8em; overflow-x: auto; }
.toc ul { padding-left: 1.2em; }
a { color: #0a58a0; }
@media (prefers-color-scheme: dark) {
  body { color: #e8e8e8; background: #1e1e1e; }
  pre { background: #2a2a2a; }
  th, td { border-color: #555; }
  a { color: #7cb8f0; }
}
"""


def identifiers(path):
    """The #define NAME NUMBER lines of the identifiers header."""
    names = {}
    for match in re.finditer(r"^#define\s+([A-Z_][A-Z0-9_]*)\s+(-?\d+)\b", Path(path).read_text(), re.M):
        names[match.group(1)] = int(match.group(2))
    return names


def resolve_anchors(text, names):
    def number(match):
        name = match.group(1)
        if name not in names:
            sys.exit(f"guide: unknown identifier in anchor {{#{name}}}")
        return "{#%d}" % names[name]
    return re.sub(r"\{#([A-Z_][A-Z0-9_]*)\}", number, text)


class Collector(HTMLParser):
    """Every id in the page, and the first paragraph of each numbered term's definition."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = []
        self.texts = {}
        self.term = None      # the context of the last numbered term
        self.taking = None    # the context whose text is being gathered
        self.depth = 0        # open elements inside the paragraph being gathered
        self.buffer = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.append(attrs["id"])
        if self.taking is not None:
            self.depth += 1
            return
        if tag == "dt":
            self.term = int(attrs["id"]) if attrs.get("id", "").isdigit() else None
        elif tag == "dd" and self.term is not None:
            self.taking, self.depth, self.buffer = self.term, 0, []
            self.term = None
        elif tag == "p" and self.taking is not None:
            pass

    def handle_endtag(self, tag):
        if self.taking is None:
            return
        if self.depth > 0:
            self.depth -= 1
            # The first paragraph of the definition ends the text.
            if tag == "p" and self.depth == 0:
                self.finish()
            return
        if tag == "dd":
            self.finish()

    def handle_data(self, data):
        if self.taking is not None:
            self.buffer.append(data)

    def finish(self):
        self.texts[self.taking] = " ".join("".join(self.buffer).split())
        self.taking = None


def c_string(text):
    """A C string literal of UTF-8 bytes, escapes octal so no digit can follow one."""
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    guide, ids_h, markdown_py, page, texts_h = sys.argv[1:]
    names = identifiers(ids_h)
    source = resolve_anchors(Path(guide).read_text(encoding="utf-8"), names)
    with tempfile.TemporaryDirectory() as work:
        config = Path(work) / "config.json"
        config.write_text(json.dumps({"toc": {"title": "Contents", "toc_depth": "2-3"}}))
        markdown = Path(work) / "guide.md"
        markdown.write_text(source, encoding="utf-8")
        body = subprocess.run([markdown_py, "-e", "utf-8", "-o", "html", "-x", "attr_list", "-x", "def_list",
                               "-x", "tables", "-x", "toc", "-x", "fenced_code", "-c", str(config), str(markdown)],
                              check=True, capture_output=True).stdout.decode("utf-8")

    collector = Collector()
    collector.feed(body)
    for context in ("HELP_CONTEXT_BUTTON", "HELP_CONTEXT_MENU"):
        if str(names[context]) not in collector.ids:
            sys.exit(f"guide: no anchor for {context}")
    duplicates = {i for i in collector.ids if collector.ids.count(i) > 1}
    if duplicates:
        sys.exit(f"guide: anchors used twice: {sorted(duplicates)}")
    title = re.search(r"<h1[^>]*>(.*?)</h1>", body, re.S)
    title = html.unescape(re.sub(r"<[^>]+>", "", title.group(1))) if title else "TQ"

    Path(page).write_text(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        f"<title>{html.escape(title, quote=False)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n<main>\n"
        f"{body}\n</main>\n</body>\n</html>\n", encoding="utf-8", newline="\r\n")

    lines = ["/* Generated by tools/make_guide.py from resources/guide.md: the pop-up",
             "   help of every control, by help context.  Do not edit. */",
             "#ifndef TQ_HELP_TEXTS_H", "#define TQ_HELP_TEXTS_H", "", "#define TQ_HELP_TEXTS(X) \\"]
    for context in sorted(collector.texts):
        lines.append(f"    X({context}, {c_string(collector.texts[context])}) \\")
    lines += ["", "#endif", ""]
    Path(texts_h).write_text("\n".join(lines))


main()
