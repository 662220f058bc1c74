#!/usr/bin/env python3
"""Writes the two dictionaries shipped in data/: the work names and the materials.

Both are SQLite databases (under the names the program has always used) with one
table of the five dictionary columns and no rows; users fill them with their own
entries. Run it by hand and commit the files it writes."""
import os
import sqlite3

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DICTIONARIES = [
    ("data/WorknameWordbook/PertWordbook.mdb", "workname"),
    ("data/clkwordbook/clkWordbook.mdb", "cltable"),
]

for relative, table in DICTIONARIES:
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        os.remove(path)
    with sqlite3.connect(path) as db:
        db.execute(f'CREATE TABLE "{table}" ("name" TEXT, "leibie" TEXT, "danwei" TEXT, "custom" INTEGER, isdel INTEGER)')
    db.close()
