#!/usr/bin/env python3
"""Refreshes translations/tessaly_ru.ts from the sources with lupdate.

Some source files translate through a file-local helper
    QString tr(const char* text) { return QCoreApplication::translate("Context", text); }
or take one from a header with `using some_namespace::tr;`. lupdate files
their messages under the enclosing namespace instead of "Context". This
script moves those messages to the context they are looked up in at run time,
keeps the translations they already had there, and drops messages that no
longer occur in the sources. Source locations are not kept.
"""
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
TS = ROOT / "translations" / "tessaly_ru.ts"
LUPDATE = "/usr/lib/qt6/bin/lupdate"
HELPER = re.compile(
    r'QString\s+tr\s*\(\s*const\s+char\s*\*\s*\w+\s*\)\s*\{\s*return\s+QCoreApplication::translate\(\s*"([\w:]+)"')


NAMESPACE = re.compile(r"namespace\s+([\w:]+)\s*\{")


def using_helper(namespace):
    return re.compile(r"using\s+(?:\w+::)*" + re.escape(namespace) + r"::tr\s*;")


def helper_contexts():
    found = {}
    shared = {}  # namespace of a header's helper -> its context
    sources = [p for p in (ROOT / "src").rglob("*") if p.suffix in (".cpp", ".h")]
    for path in sources:
        text = path.read_text(encoding="utf-8", errors="replace")
        match = HELPER.search(text)
        if not match:
            continue
        found[path.resolve()] = match.group(1)
        namespaces = NAMESPACE.findall(text[:match.start()])
        if path.suffix == ".h" and namespaces:
            shared[namespaces[-1].split("::")[-1]] = match.group(1)
    for path in sources:
        if path.resolve() in found:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for namespace, name in shared.items():
            if using_helper(namespace).search(text):
                found[path.resolve()] = name
    return found


def key(message):
    comment = message.find("comment")
    return (message.findtext("source"), comment.text if comment is not None else None)


def is_vanished(message):
    return message.find("translation").get("type") in ("vanished", "obsolete")


def main():
    # Absolute locations name the file of every message; they are removed
    # again before writing, so line moves do not churn the file.
    subprocess.run([LUPDATE, "-locations", "absolute", "-no-ui-lines", "-I", str(ROOT / "src"), str(ROOT / "src"), "-ts", str(TS)],
                   check=True, cwd=ROOT)
    tree = ET.parse(TS)
    root = tree.getroot()
    contexts = {c.findtext("name"): c for c in root.findall("context")}
    helpers = helper_contexts()

    def context(name):
        if name not in contexts:
            element = ET.SubElement(root, "context")
            ET.SubElement(element, "name").text = name
            contexts[name] = element
        return contexts[name]

    for element in list(root.findall("context")):
        for message in list(element.findall("message")):
            if is_vanished(message):
                continue
            location = message.find("location")
            if location is None:
                continue
            source_file = (TS.parent / location.get("filename")).resolve()
            target = helpers.get(source_file)
            if not target or target == element.findtext("name"):
                continue
            element.remove(message)
            destination = context(target)
            for old in destination.findall("message"):
                if key(old) == key(message) and is_vanished(old):
                    translation = message.find("translation")
                    translation.text = old.find("translation").text
                    translation.attrib.pop("type", None)
                    destination.remove(old)
            destination.append(message)

    for element in list(root.findall("context")):
        for message in list(element.findall("message")):
            if is_vanished(message):
                element.remove(message)
        if not element.findall("message"):
            root.remove(element)

    for message in root.iter("message"):
        for location in message.findall("location"):
            message.remove(location)

    ET.indent(tree, space="    ")
    body = ET.tostring(root, encoding="unicode")
    TS.write_text('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n", encoding="utf-8")
    unfinished = sum(1 for t in root.iter("translation") if t.get("type") == "unfinished")
    print(f"{TS.relative_to(ROOT)}: {unfinished} message(s) without a translation")
    return 0


if __name__ == "__main__":
    sys.exit(main())
