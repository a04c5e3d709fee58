#!/usr/bin/env python3
"""Writes the "Resource" folder: the predefined CMaps that text extraction knows, flattened (usecmap
resolved, single characters written as ranges), and the CID-to-Unicode tables of the character collections,
one under the name of every supplement, made by inverting each collection's Unicode CMaps.

A CMap file holds its code space ranges and its CID ranges, "<lo> <hi> cid" a line, in blocks that begin
with "N begincodespacerange" or "N begincidrange", and ends with a line "EOF". A table holds one line
"cid<TAB>XXXX[,XXXX]<CR><LF>" per CID, the UTF-16 units in hexadecimal."""
import argparse
import re
from pathlib import Path

CMAPS = ["Identity-H", "Identity-V", "83pv-RKSJ-H", "90ms-RKSJ-H", "90ms-RKSJ-V", "90msp-RKSJ-H", "90msp-RKSJ-V",
         "90pv-RKSJ-H", "Add-RKSJ-H", "Add-RKSJ-V", "EUC-H", "EUC-V", "Ext-RKSJ-H", "Ext-RKSJ-V", "Hojo-EUC-H",
         "Hojo-EUC-V", "H", "V", "RKSJ-H", "RKSJ-V", "UniJIS-UCS2-H", "UniJIS-UCS2-V", "UniJIS-UCS2-HW-H",
         "UniJIS-UCS2-HW-V", "B5pc-H", "B5pc-V", "CNS-EUC-H", "CNS-EUC-V", "ETen-B5-H", "ETen-B5-V", "ETenms-B5-H",
         "ETenms-B5-V", "UniCNS-UCS2-H", "UniCNS-UCS2-V", "GB-EUC-H", "GB-EUC-V", "GBpc-EUC-H", "GBpc-EUC-V",
         "GBK-EUC-H", "GBK-EUC-V", "UniGB-UCS2-H", "UniGB-UCS2-V", "KSC-EUC-H", "KSC-EUC-V", "KSCms-UHC-H",
         "KSCms-UHC-V", "KSCms-UHC-HW-H", "KSCms-UHC-HW-V", "KSCpc-EUC-H", "UniKS-UCS2-H", "UniKS-UCS2-V",
         "GBKp-EUC-H", "GBKp-EUC-V", "GBK2K-H", "GBK2K-V", "UniGB-UTF16-H", "UniGB-UTF16-V", "HKscs-B5-H",
         "HKscs-B5-V", "UniCNS-UTF16-H", "UniCNS-UTF16-V", "UniJIS-UTF16-H", "UniJIS-UTF16-V", "UniKS-UTF16-H",
         "UniKS-UTF16-V"]

# Each collection and its Unicode CMaps, horizontal first: a CID that only the vertical one reaches is a
# vertical form of the character that maps to it there.
COLLECTIONS = {"Japan1": ["UniJIS-UTF16-H", "UniJIS-UTF16-V"], "GB1": ["UniGB-UTF16-H", "UniGB-UTF16-V"],
               "CNS1": ["UniCNS-UTF16-H", "UniCNS-UTF16-V"], "Korea1": ["UniKS-UTF16-H", "UniKS-UTF16-V"],
               "KR": ["UniAKR-UTF16-H"]}

TOKEN = re.compile(rb"<([0-9A-Fa-f]*)>|/([^\s/<>\[\]()]+)|(-?\d+)|([A-Za-z]+)")


def find(folder, name):
    matches = [path for path in [folder / name, *folder.glob(f"*/{name}")] if path.is_file()]
    if not matches:
        raise SystemExit(f"no CMap {name} under {folder}")
    return matches[0]


def parse(folder, name, depth=0):
    """(code space ranges, CID ranges) with every usecmap resolved; later entries win."""
    if depth > 8:
        raise SystemExit(f"usecmap nested too deeply at {name}")
    spaces, ranges = [], []
    tokens = [match.groups() for match in TOKEN.finditer(find(folder, name).read_bytes())]
    section, pending, last_name = None, [], None
    for hex_text, name_text, number, word in tokens:
        if word:
            word = word.decode()
            if word == "usecmap" and last_name:
                base_spaces, base_ranges = parse(folder, last_name, depth + 1)
                spaces += base_spaces
                ranges += base_ranges
            elif word in ("begincodespacerange", "begincidrange", "begincidchar"):
                section, pending = word, []
            elif word.startswith("end"):
                section = None
            continue
        if name_text:
            last_name = name_text.decode()
            continue
        if section is None:
            continue
        pending.append((hex_text.decode(), None) if hex_text is not None else (None, int(number)))
        if section == "begincodespacerange" and len(pending) == 2:
            spaces.append((pending[0][0], pending[1][0]))
            pending = []
        elif section == "begincidrange" and len(pending) == 3:
            ranges.append((pending[0][0], pending[1][0], pending[2][1]))
            pending = []
        elif section == "begincidchar" and len(pending) == 2:
            ranges.append((pending[0][0], pending[0][0], pending[1][1]))
            pending = []
    return spaces, ranges


def write_cmap(folder, name, output):
    spaces, ranges = parse(folder, name)
    lines = []
    for title, rows in (("codespacerange", [f"<{lo}> <{hi}>" for lo, hi in dict.fromkeys(spaces)]),
                        ("cidrange", [f"<{lo}> <{hi}> {cid}" for lo, hi, cid in ranges])):
        for start in range(0, len(rows), 100):
            block = rows[start:start + 100]
            lines += [f"{len(block)} begin{title}", *block, f"end{title}"]
    lines.append("EOF")
    (output / name).write_text("\n".join(lines) + "\n")


def units(code_hex):
    data = bytes.fromhex(code_hex)
    return [int.from_bytes(data[i:i + 2], "big") for i in range(0, len(data) - 1, 2)]


def preference(text):
    """Lower is better: ordinary characters before radicals, compatibility ideographs and private use."""
    code = text[0] if len(text) == 1 else 0x10000 + ((text[0] - 0xD800) << 10) + (text[1] - 0xDC00)
    special = (0x2E80 <= code <= 0x2FDF or 0xF900 <= code <= 0xFAFF or 0x2F800 <= code <= 0x2FA1F or
               0xE000 <= code <= 0xF8FF)
    return special, len(text), code


def cid_table(folder, unicode_cmaps):
    table = {}
    for name in unicode_cmaps:
        found = {}
        for lo, hi, cid in parse(folder, name)[1]:
            first, last = units(lo), units(hi)
            if len(first) != len(last) or not first:
                continue
            for offset in range(last[-1] - first[-1] + 1):
                text = tuple(first[:-1] + [first[-1] + offset])
                current = found.get(cid + offset)
                if current is None or preference(text) < preference(current):
                    found[cid + offset] = text
        for cid, text in found.items():
            table.setdefault(cid, text)
    return table


def write_tables(folder, output):
    for ordering, unicode_cmaps in COLLECTIONS.items():
        table = cid_table(folder, unicode_cmaps)
        for supplement in sorted((folder / f"Adobe-{ordering}").glob(f"Adobe-{ordering}-[0-9]*")):
            count = re.search(rb"/CIDCount\s+(\d+)", supplement.read_bytes())
            limit = int(count.group(1)) if count else 65536
            rows = [f"{cid}\t{','.join(f'{unit:04X}' for unit in text)}\r\n"
                    for cid, text in sorted(table.items()) if cid < limit]
            (output / supplement.name).write_bytes("".join(rows).encode())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cmap_folder", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("stamp", type=Path)
    options = parser.parse_args()
    options.output.mkdir(parents=True, exist_ok=True)
    for name in CMAPS:
        write_cmap(options.cmap_folder, name, options.output)
    write_tables(options.cmap_folder, options.output)
    options.stamp.write_text("")


if __name__ == "__main__":
    main()
