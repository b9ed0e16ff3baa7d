#!/usr/bin/env python3
"""Writes a large synthetic catalog source folder in the demo catalog's format.

    scripts/generate_catalog.py OUTSRC --cabinets N --styles M --price-columns P [--seed S]

The demo catalog's rules, choices and modifications are kept; styles, box constructions and
cabinets are multiplied until the folder has M styles, N cabinets and exactly P price columns
in Cabinets ("PriceCol-", "CBX-", "SPC-", "DRA-"), every one of them named by some style and
box the choice rules allow. The output is the same for the same arguments and seed.
"""
import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_demo_catalog as demo  # noqa: E402

VERSION = "AB"  # the synthetic folder is a current version: it carries the conversion tables
KEY_SETS = ("FOIL", "METAL", "ACRYL", "FACTORY", "WOOD", "SLABS", "CUSTOM_STYLES", "FG_STYLES")


def synthetic_styles(count):
    """The demo styles first, then copies of the ordinary ones under new abbreviations."""
    real = [s for s in demo.STYLES if s.get("only") in (None, VERSION) and s["no"] < 65536]
    templates = [s for s in real if isinstance(s["abbr"], str) and "*" not in s["abbr"]
                 and s["abbr"] != "XX" and s.get("fa", True)]
    out, origin = [], {}
    for i in range(count):
        if i < len(real):
            s = dict(real[i], no=i + 1)
        else:
            t = templates[(i - len(real)) % len(templates)]
            abbr = ("Q" if demo.plain(t) else "E") + f"{i + 1:03d}"
            s = dict(t, no=i + 1, abbr=abbr, name=f"{t['name']} {i + 1:03d}",
                     img=f"IMG-{abbr}" if t.get("img") else "")
            s.pop("only", None)
        origin[demo.style_key(s)] = demo.style_key(real[i] if i < len(real) else t)
        out.append(s)
    return out, origin


def remap_key_sets(origin):
    """Style groups used by the rule data also hold the copies of their members."""
    for name in KEY_SETS:
        old = getattr(demo, name)
        setattr(demo, name, {k for k, o in origin.items() if o in old} | (old & set(origin)))


def balance_boxes(styles, fixed, wanted):
    """Give the plain-priced styles box constructions until there are exactly `wanted`
    "PriceCol-" columns in all (`fixed` counts the other price columns)."""
    need = wanted - fixed
    plain = [s for s in styles if demo.plain(s) and s.get("fa", True)]
    single = [s for s in plain if "*" in demo.style_abbr(s, VERSION) or s["abbr"] == "XX"]
    multi = [s for s in plain if s not in single]
    need -= len(single)
    if need < len(multi) or (not multi and need):
        raise SystemExit(f"--price-columns {wanted} is too small for these styles "
                         f"(at least {fixed + len(single) + len(multi)})")
    framed = [b for b in demo.FRAMED_BOXES if b != "QR"]
    for s in multi:
        s["boxes"] = [b for b in s["boxes"] if b in framed][:1] or ["STD"]
    have = len(multi)
    extra = max(0, math.ceil((need - len(multi) * len(framed)) / max(1, len(multi))))
    boxes = framed + [f"X{n:02d}" for n in range(1, extra + 1)]
    for b in boxes[len(framed):]:
        demo.BOXES.append(dict(abbr=b, name=f"Program Box {b}", set="XTR",
                               f=1.0 + 0.02 * int(b[1:]), cats={"DEF", "HEC"}))
        demo.BOX_F[b] = 1.0 + 0.02 * int(b[1:])
    demo.BOX_BY.update({b["abbr"]: b for b in demo.BOXES})
    for b in boxes:  # one box at a time over all styles keeps the sets even
        for s in multi:
            if have == need:
                return
            if b not in s["boxes"]:
                s["boxes"].append(b)
                have += 1
    if have != need:
        raise SystemExit(f"--price-columns {wanted}: could place only {have} of {need} columns")


def synthetic_cabinets(count, rng):
    base = sorted(demo.cabinets(VERSION), key=lambda c: c["name"])
    out = [dict(c) for c in base[:count]]
    i = len(out)
    while len(out) < count:
        t = base[i % len(base)]
        c = dict(t, name=f"{t['name'][:10]}-{i:05d}", desc=f"{t['desc']} (program {i})")
        c.pop("only", None)
        if c["kind"] in ("box", "cbxd"):
            c["mul_box"] = round(t.get("mul_box", 1.0) * rng.uniform(0.9, 1.15), 3)
        elif c.get("base", 0) > 0:
            c["base"] = round(t["base"] * rng.uniform(0.9, 1.2), 2)
        out.append(c)
        i += 1
    return out


class SyntheticBook(demo.Book):
    def __init__(self, cabinets):
        super().__init__(VERSION)
        self.cabs = cabinets

    def t_options(self):
        t = super().t_options()
        styles = {s["abbr"] for s in self.styles}
        drop = [c for c, _ in t.columns if c.startswith("STY-") and c[4:] not in styles]
        t.columns = [c for c in t.columns if c[0] not in drop]
        return t

    def t_translate(self):
        t = super().t_translate()
        styles = {s["abbr"] for s in self.styles}
        t.rows = [r for r in t.rows if r["ParmType"] != "STY" or r["GoodVal"] in styles]
        return t

    def price_column_count(self):
        return (1 + len(self.plain_codes()) + len(self.box_columns())
                + len(self.spc_columns()) + len(self.rm["DRA"]))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outsrc", help="source folder to write (created; its CSV files replaced)")
    ap.add_argument("--cabinets", type=int, default=5000)
    ap.add_argument("--styles", type=int, default=40)
    ap.add_argument("--price-columns", type=int, default=400)
    ap.add_argument("--seed", type=int, default=2020)
    ap.add_argument("--check", action="store_true", help="check the folder after writing")
    args = ap.parse_args(argv)
    if args.cabinets < 1 or args.styles < 1:
        ap.error("--cabinets and --styles must be at least 1")
    rng = random.Random(args.seed)
    styles, origin = synthetic_styles(args.styles)
    remap_key_sets(origin)
    demo.STYLES = styles
    probe = SyntheticBook([])
    fixed = probe.price_column_count() - len(probe.plain_codes())
    balance_boxes(styles, fixed, args.price_columns)
    cabs = synthetic_cabinets(args.cabinets, rng)
    book = SyntheticBook(cabs)
    if book.price_column_count() != args.price_columns:
        raise SystemExit(f"internal: {book.price_column_count()} price columns")
    demo.conversion_tables = filtered_conversion(demo.conversion_tables, cabs)
    demo.write_version(book, args.outsrc)
    print(f"wrote {args.outsrc}: {len(cabs)} cabinets, {len(styles)} styles, "
          f"{args.price_columns} price columns")
    if args.check:
        problems = demo.check_folder(args.outsrc)
        for p in problems:
            print(p)
        return 1 if problems else 0
    return 0


def filtered_conversion(make, cabs):
    names = {c["name"] for c in cabs}

    def tables():
        out = make()
        for t in out:
            t.rows = [r for r in t.rows if r["DVKPartName"] in names]
        return out
    return tables


if __name__ == "__main__":
    sys.exit(main())
