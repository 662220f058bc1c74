#!/usr/bin/env python3
"""Writes the Access fixture of the table tests into tables/.

tables/wordbook.mdb: a work-name dictionary table "workname" (name, leibie, danwei,
custom, isdel) whose names hold quotes, and a second table "units" with numbers and
a date. Workbook and dBase fixtures are written by the tests themselves."""
import datetime
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_mdb import Col, build, T_TEXT, T_LONG, T_DOUBLE, T_DATETIME  # noqa: E402

words = [Col("name", T_TEXT, 100), Col("leibie", T_TEXT, 40), Col("danwei", T_TEXT, 20),
         Col("custom", T_LONG), Col("isdel", T_LONG)]
word_rows = [
    ["土方开挖", "土建", "m3", 0, 1],
    ["O'Brien's wall", "土建", "m2", 1, 1],
    ["x' OR '1'='1", "其他", "项", 0, 1],
    ["钢筋\"绑扎\"", "钢筋", "t", 1, 0],
]
units = [Col("ID", T_LONG), Col("price", T_DOUBLE), Col("since", T_DATETIME)]
unit_rows = [
    [1, 12.5, datetime.datetime(2024, 5, 17, 10, 0)],
    [2, -0.25, None],
]

os.makedirs(os.path.join(HERE, "tables"), exist_ok=True)
build(os.path.join(HERE, "tables", "wordbook.mdb"), [("workname", words, word_rows), ("units", units, unit_rows)])
