#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets into corpus/<target>/.

Project seeds are the program's own files (the sample, written by the program's
writer, and the old-format fixtures) without the trailing length, which the targets
add themselves. Workbook, dBase, settings, grouping-order and package seeds are
small files of each kind written here; .xls and .mdb seeds are the tests' fixtures.
Run it after a change of those files; the crafted inputs that fuzzing found stay in
the folders beside the seeds (their names start with "found-")."""
import io
import os
import shutil
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "tests", "data")
CORPUS = os.path.join(HERE, "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


# The version texts of the old-format target, in the order of its table.
OLD_VERSIONS = ["1.0", "1.1", "1.2", "1.3", "1.4", "1.51", "1.52", "1.53", "1.54"]


def projects():
    sample = read(os.path.join(ROOT, "data", "samples", "sample_project.prt"))[:-4]
    for target in ("project", "copied_works"):
        put(target, "sample", sample)
        put(target, "sample-cut", sample[: len(sample) // 3])
        put(target, "empty", b"")
    old = os.path.join(DATA, "old_projects")
    for name in sorted(os.listdir(old)):
        image = read(os.path.join(old, name))[:-4]
        (length,) = struct.unpack("<i", image[:4])
        version = image[4 : 4 + length].decode("ascii")
        choice = OLD_VERSIONS.index(version) if version in OLD_VERSIONS else 0
        put("old_project", os.path.splitext(name)[0], bytes([choice]) + image[4 + length :])


def xlsx(sheet_xml, shared=None, styles=None):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/></Types>')
        z.writestr("_rels/.rels",
                   '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
                   '</Relationships>')
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                   'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
                   '<sheet name="工作" sheetId="1" r:id="rId1"/></sheets></workbook>')
        rels = ('<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>')
        if shared is not None:
            rels += '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
            z.writestr("xl/sharedStrings.xml",
                       '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                       + "".join("<si><t>%s</t></si>" % s for s in shared) + "</sst>")
        if styles is not None:
            rels += '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>'
            z.writestr("xl/styles.xml", styles)
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   + rels + "</Relationships>")
        z.writestr("xl/worksheets/sheet1.xml",
                   '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                   "<sheetData>" + sheet_xml + "</sheetData></worksheet>")
    return out.getvalue()


DATE_STYLES = ('<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
               '<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy-mm-dd hh:mm"/></numFmts>'
               '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/><xf numFmtId="164" applyNumberFormat="1"/></cellXfs>'
               "</styleSheet>")


def workbooks():
    put("xlsx", "shared-strings", xlsx(
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>'
        '<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>3.5</v></c></row>',
        shared=["工作名称", "工期", "挖土"]))
    put("xlsx", "inline-and-dates", xlsx(
        '<row r="1"><c r="A1" t="inlineStr"><is><t>名称</t></is></c><c r="B1" t="inlineStr"><is><t>开始</t></is></c></row>'
        '<row r="2"><c r="A2" t="str"><f>A1</f><v>垫层</v></c><c r="B2" s="1"><v>45413</v></c><c r="C2" s="2"><v>45413.5</v></c></row>'
        '<row r="5"><c r="A5" t="b"><v>1</v></c><c r="P5"><v>-1e300</v></c></row>',
        styles=DATE_STYLES))
    put("xlsx", "empty", b"")
    tables = os.path.join(DATA, "tables")
    for name in ("book.xls", "works.xls"):
        put("xls", os.path.splitext(name)[0], read(os.path.join(tables, name)))
    for name in ("budget.mdb", "wordbook.mdb"):
        put("access", os.path.splitext(name)[0], read(os.path.join(tables, name)))


def dbf(fields, rows):
    """A dBase III table: fields are (name, type, width, decimals)."""
    record = 1 + sum(f[2] for f in fields)
    header = 32 + 32 * len(fields) + 1
    out = struct.pack("<BBBBIHH20x", 3, 124, 12, 17, len(rows), header, record)
    for name, kind, width, decimals in fields:
        out += struct.pack("<11sc4xBB14x", name.encode("ascii"), kind.encode("ascii"), width, decimals)
    out += b"\r"
    for row in rows:
        out += b" "
        for (name, kind, width, decimals), value in zip(fields, row):
            text = value.encode("gbk") if isinstance(value, str) else str(value).encode("ascii")
            out += text[:width].rjust(width) if kind == "N" else text[:width].ljust(width)
    return out + b"\x1a"


def dbase():
    put("dbase", "budget", dbf(
        [("XMBH", "C", 12, 0), ("XMMC", "C", 40, 0), ("DW", "C", 8, 0), ("GCL", "N", 12, 3), ("DJ", "N", 12, 2)],
        [["01", "土方工程", "m3", "120.500", "35.20"], ["0101", "挖土", "m3", "80.000", "12.00"]]))
    put("dbase", "empty", b"")


def texts():
    put("ini", "plain", "[Main]\r\nName=进度计划\r\nCount=0x1F\r\n".encode("utf-8"))
    put("ini", "gbk", "[main]\nname=进度\ncount=$20\n".encode("gbk"))
    put("ini", "open-section", b"[Main\nName=x\nCount=3\n")
    put("version_file", "release", b"[HTTP]\nhttp=https://example.invalid/page\n[DownLoadFile]\n"
        b"downloadfile=https://example.invalid/full.zip\n[DownExefile]\nDownExefile=http://example.invalid/up.zip\n"
        b"[filever]\nFileVer=20261201\n[ExeVer]\nExeVer=20261215\n")
    put("grouping_order", "order", "主体\r\n基础\r\n\r\na\r\n".encode("gbk"))


def package(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


def packages():
    put("unpack", "update", package([("LcSkd", b"new program"), ("data/PertModeStyle.prt", b"new template")]))
    put("unpack", "outside", package([("LcSkd", b"new program"), ("../beside/keep.txt", b"overwritten")]))
    put("unpack", "absolute", package([("/tmp/lc-fuzz-absolute", b"x")]))


if __name__ == "__main__":
    for target in os.listdir(CORPUS) if os.path.isdir(CORPUS) else []:
        folder = os.path.join(CORPUS, target)
        for name in os.listdir(folder):
            if not name.startswith("found-"):
                os.remove(os.path.join(folder, name))
    projects()
    workbooks()
    dbase()
    texts()
    packages()
