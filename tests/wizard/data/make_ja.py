#!/usr/bin/env python3
"""Writes the Japanese (UTF-8) twin of each hand-written English list of this folder:
labels, separators and translated value words replaced by their Japanese texts
(the table of tests/sysparam/data/make_re500.py and the QV600 labels below), every
other character unchanged. The tests convert the twins to EUC-JP with iconv.

Run from anywhere: python3 tests/wizard/data/make_ja.py
"""
import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "sysparam", "data"))
from make_re500 import JA  # noqa: E402

JA = dict(JA)
JA.update({
    "Hot Standby Mode": "ホットスタンバイモード",
    "IBM 7135 I/O path switch Mode": "IBM 7135 I/O パス切り替えモード",
    "NCR I/O path switch Mode": "NCR I/O パス切り替えモード",
    "Auto Adjust": "自動調整する",
    "Reset a Fault": "障害をリセット",
    "All OFF": "なし",
    "Sequential mode": "シーケンシャルモード",
    "Random & Sequential mode": "ランダム/シーケンシャルモード",
    "Only After Cmd": "コマンド受領後に報告する",
    "After Data and Cmd": "データ転送後およびコマンド受領後に報告する",
    "ON (WELVIX)": "ON(WELVIX)",
    "Multiple Stream Mode (Write)": "マルチストリームモード(ライト)",
    "Multiple Stream Mode (Read)": "マルチストリームモード(リード)",
    "High-speed Sequential Write Mode": "高速シーケンシャルライトモード",
    "Vantrel I/O Switch Mode": "Vantrel I/O切り替えモード",
    "Synchronize Cache All Execution Mode": "Synchronize Cache全実施モード",
    "Synchronize Cache Invalid Mode": "Synchronize Cache抑止モード",
})
HEADER = ("QV Name :", "Date :", "Micro Program Revision :", "Flash Program Revision :",
          "Array Unit Type :", "Serial Number :", "System parameter list.")


def value(v):
    m = re.match(r"^Enable\((.*)\)$", v)
    if m:
        return JA["Enable"] + "(" + m.group(1) + ")"
    return JA.get(v, v)


def line(text):
    if text.startswith(HEADER) or not text.strip() or text.startswith("  S-TID") or \
            text.startswith("  M-TID") or text in ("  Data", "  Port  Target ID     H-LUN     LUN") or \
            re.match(r"^  \d[A-D] ", text):
        return text
    indent = len(text) - len(text.lstrip(" "))
    body = text[indent:]
    if " = " in body:
        key, v = body.split(" = ", 1)
        if v.startswith('"'):
            return " " * indent + JA.get(key, key) + " = " + v
        return " " * indent + JA.get(key, key) + " = " + value(v)
    return " " * indent + JA.get(body, body)


for path in sorted(glob.glob(os.path.join(HERE, "*_en.txt"))):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    out = "\n".join(line(t) for t in text.split("\n"))
    with open(path[:-len("_en.txt")] + "_ja.utf8.txt", "w", encoding="utf-8") as f:
        f.write(out)
