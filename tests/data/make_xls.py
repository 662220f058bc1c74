#!/usr/bin/python3
"""Writes the old-format workbook fixtures of the table tests: tables/book.xls,
tables/works.xls and tables/record_overrun.xls.

Needs the xlwt module (Debian package python3-xlwt); run with the system python.
Sheets "A" and "B" like the .xlsx the tests write themselves, with a date cell and
an integer on sheet B. works.xls holds, all as texts, the works sheet that the
spreadsheet import tests also write as .xlsx (tests/dialogs/resource/FmImExcelTest.cpp)."""
import datetime
import os

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))

book = xlwt.Workbook(encoding="utf-8")
a = book.add_sheet("A")
a.write(0, 0, "key")
a.write(1, 0, "first")
b = book.add_sheet("B")
b.write(0, 0, "名称")
b.write(0, 1, "数量")
b.write(0, 2, "日期")
b.write(1, 0, "挖土")
b.write(1, 1, 2.5)
b.write(1, 2, datetime.datetime(2024, 5, 17, 10, 0), xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss"))
b.write(3, 0, "回填")
b.write(3, 1, 40)
os.makedirs(os.path.join(HERE, "tables"), exist_ok=True)
book.save(os.path.join(HERE, "tables", "book.xls"))
print("wrote tables/book.xls")

WORK_ROWS = [
    ["名称", "工期", "开始", "完成", "完成比例", "交货日期", "备注"],
    ["挖土", "3", "2024-05-01", "", "50", "2024-06-01", "甲"],
    ["垫层", "", "2024-05-02", "2024-05-06", "abc", "不是日期", "乙"],
    ["回填", "0", "2024-05-10", "2024-05-08", "", "", ""],
]
works = xlwt.Workbook(encoding="utf-8")
sheet = works.add_sheet("Sheet1")
for r, row in enumerate(WORK_ROWS):
    for c, text in enumerate(row):
        if text:
            sheet.write(r, c, text)
works.save(os.path.join(HERE, "tables", "works.xls"))
print("wrote tables/works.xls")

# tables/record_overrun.xls: book.xls with the length of its first horizontal-centre
# record (type 0x0083, two bytes long) made 65, so every record after it is read out
# of step; the old-format library crashes on it.
with open(os.path.join(HERE, "tables", "book.xls"), "rb") as f:
    data = bytearray(f.read())
record = data.index(b"\x83\x00\x02\x00")
data[record + 2] = 65
with open(os.path.join(HERE, "tables", "record_overrun.xls"), "wb") as f:
    f.write(data)
print("wrote tables/record_overrun.xls")
