#!/usr/bin/python3
"""Prints what openpyxl reads from a workbook the program wrote, as JSON, for the
writer tests to compare: per sheet its cells ("A1": text or number, dates as
"yyyy-mm-dd[ HH:MM:SS]"), its merged ranges and the cells filled with a colour.

Needs the openpyxl module (Debian package python3-openpyxl); exits with status 2
when it is missing, so that the tests can tell that from a failure."""
import datetime
import json
import sys

try:
    import openpyxl
except ImportError:
    sys.exit(2)


def value(cell):
    v = cell.value
    if isinstance(v, datetime.datetime):
        return v.strftime("%Y-%m-%d %H:%M:%S") if v.time() != datetime.time() else v.strftime("%Y-%m-%d")
    if isinstance(v, (datetime.date, datetime.time)):
        return v.isoformat()
    return v


def main(path):
    book = openpyxl.load_workbook(path)
    result = {}
    for sheet in book.worksheets:
        cells = {}
        filled = {}
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    cells[cell.coordinate] = value(cell)
                fill = cell.fill
                if fill is not None and fill.fill_type == "solid":
                    filled[cell.coordinate] = fill.fgColor.rgb
        result[sheet.title] = {
            "cells": cells,
            "merges": sorted(str(r) for r in sheet.merged_cells.ranges),
            "filled": filled,
        }
    json.dump(result, sys.stdout, ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main(sys.argv[1])
