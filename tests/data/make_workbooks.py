#!/usr/bin/python3
"""Writes the workbooks made by other programs that the table tests read: workbooks/.

Needs the openpyxl module (Debian package python3-openpyxl); run with the system python.
openpyxl writes every text as an inline string and no shared-strings part:

  openpyxl.xlsx       sheet "工作": dates and date-times in built-in and custom formats,
                      a time of day, numbers stored as text, an empty row inside the data,
                      a merged cell over two rows, numbers in formats that are not dates;
                      sheet "说明": numbers only under a merged heading.
  openpyxl-1904.xlsx  the same dates counted from 1904.

With LibreOffice Calc installed (Debian package libreoffice-calc-nogui) the two are also
opened and saved by it, once, and committed as they came out:

  soffice --headless --convert-to xlsx|xls --outdir workbooks/libreoffice openpyxl*.xlsx

giving libreoffice/openpyxl.xlsx (shared strings, its own number formats, the formula
result cached as a string), libreoffice/openpyxl.xls and libreoffice/openpyxl-1904.xls.
"""
import datetime
import os
import shutil
import subprocess
import tempfile

import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "workbooks")

HEADER = ["名称", "开始", "完成", "工期", "编号", "备注", "时刻", "比例", "公式"]


def works_sheet(sheet):
    sheet.append(HEADER)
    rows = [
        ["挖土", (datetime.date(2024, 5, 1), "yyyy-mm-dd"), (datetime.datetime(2024, 5, 3, 17, 30), "yyyy-mm-dd hh:mm"),
         3, "007", "土方", (datetime.time(8, 30), "h:mm"), (0.5, "0%"), "=A2&\"段\""],
        [],
        ["垫层", (datetime.date(2024, 5, 6), "mm-dd-yy"), (datetime.date(2024, 5, 9), 'yyyy"年"m"月"d"日"'),
         2.5, "010", "合并的备注", None, (1234.5, "[Red]#,##0.00"), None],
        ["回填", (datetime.datetime(2024, 5, 10, 8, 0), "m/d/yy h:mm"), "2024-05-12", 0, "12", None, None,
         (7, '0.00"d"'), None],
    ]
    for r, row in enumerate(rows, start=2):
        for c, value in enumerate(row, start=1):
            if value is None:
                continue
            cell = sheet.cell(row=r, column=c)
            if isinstance(value, tuple):
                cell.value, cell.number_format = value
            else:
                cell.value = value
    sheet.merge_cells("F4:F5")


def notes_sheet(sheet):
    sheet["A1"] = "说明"
    sheet.merge_cells("A1:C1")
    for r, row in enumerate([[1, 2, 3], [4.5, 5.5, 6.5]], start=2):
        for c, value in enumerate(row, start=1):
            sheet.cell(row=r, column=c, value=value)


def dates_1904():
    book = openpyxl.Workbook()
    book.epoch = CALENDAR_MAC_1904
    sheet = book.active
    sheet.title = "工作"
    sheet.append(["名称", "开始"])
    sheet.append(["挖土", datetime.date(2024, 5, 1)])
    sheet["B2"].number_format = "yyyy-mm-dd"
    sheet.append(["垫层", datetime.datetime(2024, 5, 6, 12, 0)])
    sheet["B3"].number_format = "yyyy-mm-dd hh:mm"
    return book


def main():
    os.makedirs(OUT, exist_ok=True)
    book = openpyxl.Workbook()
    works_sheet(book.active)
    book.active.title = "工作"
    notes_sheet(book.create_sheet("说明"))
    book.save(os.path.join(OUT, "openpyxl.xlsx"))
    dates_1904().save(os.path.join(OUT, "openpyxl-1904.xlsx"))
    print("wrote workbooks/openpyxl.xlsx and workbooks/openpyxl-1904.xlsx")

    soffice = shutil.which("soffice")
    if not soffice:
        print("no LibreOffice: workbooks/libreoffice left as it is")
        return
    target = os.path.join(OUT, "libreoffice")
    os.makedirs(target, exist_ok=True)
    with tempfile.TemporaryDirectory() as profile:
        def convert(kind, name):
            subprocess.run([soffice, "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", kind,
                            "--outdir", target, os.path.join(OUT, name)], check=True, stdout=subprocess.DEVNULL)
        convert("xlsx", "openpyxl.xlsx")
        convert("xls", "openpyxl.xlsx")
        convert("xls", "openpyxl-1904.xlsx")
    print("wrote workbooks/libreoffice/")


if __name__ == "__main__":
    main()
