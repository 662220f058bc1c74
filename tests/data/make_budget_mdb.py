#!/usr/bin/env python3
"""Writes the cost-estimate fixture of the budget import tests: tables/budget.mdb.

The bill of quantities "工程量清单计价表" (FID, DM, XMM, DW, SL) holds a top item
with two children, one of which has a child, and a second top item; the
consumption "清单项工料机耗量表" (DM, CLH, HJXHL, GLJZC) and the prices
"工料机价格表" (CLH, CLM, DW, DJ, GLJZC) give their resources."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_mdb import Col, build, T_TEXT, T_LONG, T_DOUBLE  # noqa: E402

bill = [Col("FID", T_LONG), Col("DM", T_LONG), Col("XMM", T_TEXT, 100), Col("DW", T_TEXT, 20), Col("SL", T_DOUBLE)]
bill_rows = [
    [1, 2, "挖基槽", "m3", 80.0],
    [0, 1, "土方工程", "项", 1.0],
    [2, 4, "人工清底", "m2", 40.0],
    [1, 3, "回填土", "m3", 35.5],
    [0, 5, "垫层", "m3", 12.0],
]
uses = [Col("DM", T_LONG), Col("CLH", T_TEXT, 20), Col("HJXHL", T_DOUBLE), Col("GLJZC", T_LONG)]
use_rows = [
    [4, "0001", 6.0, 1],
    [3, "0001", 4.0, 1],
    [3, "0201", 2.5, 3],
    [5, "0105", 12.24, 2],
]
prices = [Col("CLH", T_TEXT, 20), Col("CLM", T_TEXT, 60), Col("DW", T_TEXT, 20), Col("DJ", T_DOUBLE),
          Col("GLJZC", T_TEXT, 4)]
price_rows = [
    ["0001", "综合工日", "工日", 85.0, "A"],
    ["0105", "碎石", "m3", 60.5, "B"],
    ["0201", "蛙式打夯机", "台班", 24.0, "C"],
]

os.makedirs(os.path.join(HERE, "tables"), exist_ok=True)
build(os.path.join(HERE, "tables", "budget.mdb"),
      [("工程量清单计价表", bill, bill_rows), ("清单项工料机耗量表", uses, use_rows), ("工料机价格表", prices, price_rows)])
