#!/usr/bin/python3
"""Writes the old-format workbook fixture of the table tests: tables/book.xls.

Needs the xlwt module (Debian package python3-xlwt); run with the system python.
Sheets "A" and "B" like the .xlsx the tests write themselves, with a date cell and
an integer on sheet B."""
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
