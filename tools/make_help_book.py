#!/usr/bin/env python3
"""Build one of Pelk's zipped help books from its HTML sources.

Run:  python3 tools/make_help_book.py SOURCE_DIR IMAGE_DIR OUT.zip

SOURCE_DIR holds the pages (*.html), the project file (*.hhp), the contents
(*.hhc) and the index (*.hhk) of one language; IMAGE_DIR the screenshots of
that language, which go into the book's "images/" folder. The page
"mn_index.html" gets the alphabetical index, made from the .hhk, in place of
its "<!-- INDEX -->" line, so the index window of the help and the index page
never disagree. The pages, contents and index stay UTF-8 (each says so in
its meta tag); the project file is written in ISO-8859-1, as the toolkit
reads it.

Before anything is written every link is checked: each page named by the
project file, the contents and the index, and each page or picture that a
page links to, must be in the book. A broken link fails the build; the old
book is then left as it was. The zip is written beside the target and
renamed over it, with fixed dates, so an unchanged source gives the same
bytes.
"""

import html
import os
import re
import sys
import unicodedata
import zipfile

INDEX_PAGE = "mn_index.html"
INDEX_MARK = "<!-- INDEX -->"
FIXED_DATE = (2024, 1, 1, 0, 0, 0)

LINK = re.compile(r'''<(?:a|img|param)\b[^>]*?\b(?:href|src|value)\s*=\s*"([^"]*)"''', re.I)


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def links_of(text):
    """Local targets that a page, contents or index file points to."""
    found = []
    for target in LINK.findall(text):
        target = html.unescape(target).split("#", 1)[0]
        if not target or re.match(r"^[a-z]+:", target, re.I):
            continue  # an anchor on the same page, or a web or mail address
        if target.endswith((".html", ".htm", ".png")):
            found.append(target)
    return found


def index_entries(hhk_text):
    """(keyword, page) pairs of a .hhk index, in file order."""
    entries = []
    for obj in re.findall(r"<object\b.*?</object>", hhk_text, re.I | re.S):
        name = re.search(r'<param\s+name="Name"\s+value="([^"]*)"', obj, re.I)
        local = re.search(r'<param\s+name="Local"\s+value="([^"]*)"', obj, re.I)
        if name and local:
            entries.append((html.unescape(name.group(1)), html.unescape(local.group(1))))
    return entries


# Letters that Hungarian sorts as letters of their own, after o and u;
# every other accent sorts with its plain letter (á with a, é with e).
OWN_LETTERS = {"ö": "o\x7f", "ő": "o\x7f", "ü": "u\x7f", "ű": "u\x7f"}


def sort_key(word):
    """Alphabetical order that puts an accented letter beside its plain one."""
    text = "".join(OWN_LETTERS.get(c, c) for c in word.casefold())
    plain = unicodedata.normalize("NFD", text)
    base = "".join(c for c in plain if not unicodedata.combining(c))
    return (base, word.casefold())


def initial(word):
    """The letter a keyword is listed under."""
    base = sort_key(word)[0]
    own = {v: k.upper() for k, v in OWN_LETTERS.items() if k in "öü"}
    return own.get(base[:2], base[:1].upper())


def index_html(entries):
    lines = ["<dl>"]
    letter = None
    for word, page in sorted(entries, key=lambda e: sort_key(e[0])):
        first = initial(word)
        if first != letter:
            letter = first
            lines.append('<dt><b>%s</b></dt>' % html.escape(letter))
        lines.append('<dd><a href="%s">%s</a></dd>' % (html.escape(page), html.escape(word)))
    lines.append("</dl>")
    return "\n".join(lines)


def encode(name, text):
    """The bytes of a book file. The pages, contents and index say that they
    are UTF-8 (their meta tag), but the toolkit reads the project file's
    lines, the book's title among them, as ISO-8859-1: it is written so."""
    if not name.endswith(".hhp"):
        return text.encode("utf-8")
    try:
        return text.encode("iso-8859-1")
    except UnicodeEncodeError as e:
        raise SystemExit("%s: '%s' cannot be written in ISO-8859-1, which the help reads it as"
                         % (name, text[e.start:e.end]))


def build(source, images, out):
    names = sorted(os.listdir(source))
    pages = [n for n in names if n.endswith(".html")]
    project = [n for n in names if n.endswith(".hhp")]
    if len(project) != 1:
        raise SystemExit("%s: needs exactly one .hhp project file" % source)
    hhc = [n for n in names if n.endswith(".hhc")]
    hhk = [n for n in names if n.endswith(".hhk")]
    if len(hhc) != 1 or len(hhk) != 1:
        raise SystemExit("%s: needs one .hhc contents and one .hhk index file" % source)
    pictures = sorted(n for n in os.listdir(images) if n.endswith(".png")) if os.path.isdir(images) else []

    members = {}
    for n in pages + project + hhc + hhk:
        members[n] = read_text(os.path.join(source, n))
    if INDEX_PAGE in members:
        if INDEX_MARK not in members[INDEX_PAGE]:
            raise SystemExit("%s: %s has no %s line" % (source, INDEX_PAGE, INDEX_MARK))
        members[INDEX_PAGE] = members[INDEX_PAGE].replace(
            INDEX_MARK, index_html(index_entries(members[hhk[0]])))

    # Every link must land in the book.
    present = set(pages) | {"images/" + p for p in pictures}
    errors = []
    hhp = members[project[0]]
    for key in ("Contents file", "Index file", "Default topic"):
        m = re.search(r"^%s=(.*)$" % key, hhp, re.M)
        target = m.group(1).strip() if m else ""
        if target not in present | set(hhc) | set(hhk):
            errors.append("%s: %s '%s' is not in the book" % (project[0], key, target))
    for name, text in members.items():
        for target in links_of(text):
            if target not in present:
                errors.append("%s: link to '%s', which is not in the book" % (name, target))
    if errors:
        raise SystemExit("\n".join(errors))

    tmp = out + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        for name in sorted(members):
            info = zipfile.ZipInfo(name, FIXED_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, encode(name, members[name]))
        for p in pictures:
            info = zipfile.ZipInfo("images/" + p, FIXED_DATE)
            info.compress_type = zipfile.ZIP_STORED  # PNG is compressed already
            info.external_attr = 0o644 << 16
            with open(os.path.join(images, p), "rb") as f:
                z.writestr(info, f.read())
    os.replace(tmp, out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    build(sys.argv[1], sys.argv[2], sys.argv[3])
