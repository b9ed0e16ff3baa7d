#!/usr/bin/env python3
"""Writes the demo catalog sources: one CSV per catalog table for the price versions
AA (older) and AB (current), the style pictures, and the list of shipped versions.

    scripts/make_demo_catalog.py [--out data/catalog]
    scripts/make_demo_catalog.py --check data/catalog/AB   # check any source folder

The output is deterministic; the format is described in docs/catalog-format.md.
Everything that differs between the versions is marked with `ver ==` below.
"""
import argparse
import csv
import os
import struct
import sys
import zlib

CARTON_INCHES = 4  # a carton adds two inches on each side of every dimension

VERSIONS = [  # name, VersionNo (the dealer's version level), date, current
    ("AA", 2, "2024-01-15", False),
    ("AB", 3, "2025-02-03", True),
]
CONVERSION_TABLES = ("2020Conversion", "CabVisConversion")


# ---------------------------------------------------------------- CSV and PNG output

class Table:
    """One catalog table: typed columns and rows (dicts); a missing value is NULL."""

    def __init__(self, name, columns):
        self.name = name
        self.columns = []  # (name, type)
        for c in columns:
            self.col(*c) if isinstance(c, tuple) else self.col(c, "text")
        self.rows = []

    def col(self, name, typ):
        if name not in [c[0] for c in self.columns]:
            self.columns.append((name, typ))

    def add(self, row):
        self.rows.append(row)
        return row

    def write(self, folder):
        path = os.path.join(folder, self.name + ".csv")
        with open(path, "w", newline="", encoding="utf-8") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow([f"{n}:{t}" for n, t in self.columns])
            for r in self.rows:
                w.writerow([cell(r.get(n), t) for n, t in self.columns])


def cell(v, typ):
    if v is None:
        return ""
    if typ == "logical":
        return "true" if v else "false"
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float):
        if v == int(v) and abs(v) < 1e15:
            return str(int(v))
        return f"{v:.4f}".rstrip("0").rstrip(".")
    return str(v)


def png(width, height, pixel):
    """A small RGB PNG; pixel(x, y) -> (r, g, b)."""
    raw = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y))
                   for y in range(height))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def door_picture(frame, design, front=""):
    """A 40 x 56 door: frame colour, a centre by design, a drawer front band on top."""
    dark = tuple(max(0, c - 45) for c in frame)
    light = tuple(min(255, c + 25) for c in frame)
    glass = (170, 200, 215)

    def px(x, y):
        if front and y < 11:  # drawer front above the door
            if front == "5" and (3 <= x < 37 and 3 <= y < 8):
                return dark if x in (3, 36) or y in (3, 7) else frame
            return dark if y == 10 else frame
        yy = y - 12 if front else y
        if x in (0, 39) or yy in (0, (43 if front else 55)):
            return dark
        rail, stile = 8, 7
        inner = stile <= x < 40 - stile and rail <= yy < (44 if front else 56) - rail
        if design in ("slab", "foil-slab") or not inner:
            if design == "slab" and x % 9 == 4:
                return light  # grain
            return frame
        if design == "glass":
            return glass
        if design == "bead":
            return dark if x % 4 == 0 else frame
        if design in ("raised", "cathedral"):
            top = rail + (4 if design == "cathedral" and abs(x - 20) < 8 else 0)
            if yy == top or x in (stile, 39 - stile):
                return dark
            if stile + 3 <= x < 37 - stile and top + 3 <= yy:
                return light
            return frame
        return dark if x in (stile, 39 - stile) or yy in (rail, 55 - rail) else light

    return png(40, 56, px)


# ---------------------------------------------------------------- masks

def mask(order, allowed):
    """Position n (1-based) is "Y" when the choice numbered n is in `allowed`;
    `order` maps number -> abbreviation. `allowed` None allows every choice."""
    top = max(order) if order else 0
    return "".join("Y" if order.get(n) is not None and (allowed is None or order[n] in allowed)
                   else "N" for n in range(1, top + 1))


def numbering(items, key="abbr"):
    return {i["no"]: i[key] for i in items if i["no"] < 65536}


def rnd(x, step=1.0):
    """Half-to-even rounding to a step (whole dollars by default)."""
    return round(x / step) * step


def numbered(ver, items):
    """The items of a version, numbered 1..n in list order unless they carry a number."""
    out, n = [], 0
    for it in items:
        if it.get("only") not in (None, ver):
            continue
        it = dict(it)
        if "no" not in it:
            n += 1
            it["no"] = n
        out.append(it)
    return out


# ---------------------------------------------------------------- reference data

# Catalogs (product lines). Flags switch the optional parameter groups of the room page.
CATALOGS = [
    dict(abbr="DEF", name="Pellora Traditional"),
    dict(abbr="HBB", name="Drovik Basics"),
    dict(abbr="HFU", name="First Upgrade - Framed", exp=True, ext=False),
    dict(abbr="ETW", name="Traditional Woods - Frameless", exp=True, ext=True),
    dict(abbr="EFO", name="Foils - Frameless", ext=True),
    dict(abbr="EMT", name="Metals - Frameless", rate=0.03, rdesc="Metal Program Surcharge",
         auto=False),
    dict(abbr="CUS", name="Veridan Custom - Framed", cust=True, rate=0.05,
         rdesc="Custom Program Surcharge"),
    dict(abbr="ECS", name="Veridan Full Access", cust=True, rate=0.05,
         rdesc="Custom Program Surcharge"),
    dict(abbr="HEC", name="Tessora Custom", ost=True),
    dict(abbr="EMC", name="Marvessa Acrylics", only="AB", auto=False),
]

# Species: abbreviation, name, price-column species code, frame wood, factors.
SPECIES = [
    dict(abbr="M", name="Maple", col="MAP", fw="M", f=1.00),
    dict(abbr="C", name="Cherry", col="CHR", fw="C", f=1.22, vup=0.05),
    dict(abbr="O", name="Red Oak", col="OAK", fw="O", f=0.97),
    dict(abbr="R", name="Alder", col="ALD", fw="A", f=1.10, vup=0.03, only="AB"),
    dict(abbr="H", name="Hickory", col="HKY", fw="H", f=1.12, vup=0.04),
    dict(abbr="B", name="Birch", col="BIR", fw="B", f=0.96),
    dict(abbr="P", name="Paint Grade Maple", col="MAP", fw="P", f=0.94),
    dict(abbr="E", name="Rustic Maple", col="MAP", fw="E", f=1.04, rustic=True),
    dict(abbr="Y", name="Rustic Cherry", col="CHR", fw="Y", f=1.24, rustic=True),
    dict(abbr="K", name="Knotty Oak", col="OAK", fw="K", f=1.02, rustic=True),
    dict(abbr="I", name="Rustic Hickory", col="HKY", fw="I", f=1.15, rustic=True),
    dict(abbr="OWP", name="White Oak - Plain Sliced", col="OWP", fw="OWP", f=1.32, vup=0.08),
    dict(abbr="OWR", name="White Oak - Rift Cut", col="OWR", fw="OWR", f=1.48, vup=0.10),
]
SPF = {s["abbr"]: s["f"] for s in SPECIES}
SPECIES_BY = {s["abbr"]: s for s in SPECIES}
BOX_LETTER = {"E": "M", "P": "M", "I": "H", "K": "O", "Y": "C"}
ALL_SPECIES = [s["abbr"] for s in SPECIES]
RUSTIC = {"E", "Y", "K", "I"}

UPPER_DOORS = [
    dict(abbr="FP", name="Flat Recessed Panel"),
    dict(abbr="RP", name="Raised Panel"),
    dict(abbr="CT", name="Cathedral Raised Panel", only="AA"),
    dict(abbr="SL", name="Slab"),
    dict(abbr="BB", name="Beadboard Panel"),
]
DRAWER_FRONTS = [
    dict(abbr="SL", name="Slab Drawer Front"),
    dict(abbr="5", name="5-Piece Drawer Front"),
    dict(abbr="RP", name="Raised Panel Drawer Front"),
]
UPD_FACTOR = {"FP": 1.0, "RP": 1.0, "CT": 1.07, "SL": 1.0, "BB": 1.0}
DRF_FACTOR = {"SL": 1.0, "5": 1.22, "RP": 1.30}

# Door designs priced per piece (DoorDFPricing), relative to a maple shaker door.
DESIGN = {"SHAKER": 1.0, "RAISED": 1.18, "CATH": 1.26, "SLAB": 0.86, "BEAD": 1.08,
          "INSET": 1.48, "NONE": 0.0, "FOIL": 0.95, "FOIL-RP": 1.10, "METAL": 1.90,
          "METAL-W": 2.10, "ACRYL": 1.55, "ACRYL-M": 1.45}
PIECES = {"UpperDoor": 54.0, "LowerDoor": 50.0, "TallDoor": 132.0, "DF": 24.0,
          "DeepDF": 36.0, "OF": 16.0, "DOSq": 14.25, "DFSq": 15.75}
PICTURE = {"SHAKER": "shaker", "RAISED": "raised", "CATH": "cathedral", "SLAB": "slab",
           "BEAD": "bead", "INSET": "shaker", "FOIL": "shaker", "FOIL-RP": "raised",
           "METAL": "glass", "METAL-W": "glass", "ACRYL": "foil-slab", "ACRYL-M": "foil-slab"}
COLOUR = {"M": (226, 196, 150), "C": (160, 84, 52), "O": (204, 162, 104), "R": (196, 128, 86),
          "H": (190, 146, 100), "B": (222, 190, 140), "P": (238, 236, 228),
          "E": (214, 178, 128), "Y": (150, 80, 50), "K": (190, 150, 96), "I": (176, 132, 90),
          "OWP": (200, 170, 120), "OWR": (196, 168, 126), "WHT": (246, 246, 244),
          "MTL": (176, 180, 186), "MEL": (244, 244, 246), "GRY": (118, 120, 124)}

FRAMED_BOXES = ["STD", "V1", "U", "DLX", "B", "WG", "QR"]
FRAMELESS_BOXES = ["FM", "FW", "FG", "FBY"]

# Styles. `boxes` are the box constructions a style is built on (their StyleMask);
# plain-priced styles (no `pt`) get one "PriceCol-" column per box.
E_SPC = ["M", "C", "O", "R", "H", "B", "P", "E", "Y", "K", "I", "OWP", "OWR"]
STYLES = [
    dict(no=1, abbr="SHM", name="Shaker", col="MAP", spc="M", img="SHAKER-M", acc="ACC",
         cats={"DEF", "HEC"}, design="SHAKER", boxes=FRAMED_BOXES, duo=True, lus=True,
         mul=True, gls=True, mint=True),
    dict(no=2, abbr="SHC", name="Shaker", col="CHR", spc="C", img="SHAKER-C", acc="ACC",
         cats={"DEF", "HEC"}, design="SHAKER", boxes=["STD", "U", "DLX", "QR"], lus=True,
         mul=True, gls=True),
    dict(no=3, abbr="RPO", name="Raised Panel", col="OAK", spc="O", img="RAISED-O",
         acc="ACC", cats={"DEF"}, design="RAISED", boxes=["STD", "V1", "U", "WG"],
         shrink=True, duo=False, lus=False, gls=True),
    dict(no=4, abbr="RPC", name="Raised Panel", col="CHR", spc="C", img="RAISED-C",
         acc="ACC", cats={"DEF"}, design="RAISED", boxes=["STD", "U", "DLX"], shrink=True,
         mul=True, gls=True, lus=True),
    dict(no=5, abbr="BBP", name="Beadboard", col="MAP", spc="P", spc_price="M",
         img="BEAD-P", acc="ACC", cats={"DEF"}, design="BEAD", boxes=["STD", "U", "B"],
         gls=False, lus=True),
    dict(no=6, abbr="CTH", name="Cathedral", col="HKY", spc="H", img="CATH-H", acc="ACC",
         cats={"DEF"}, design="CATH", boxes=["STD", "U"], shrink=True, gls=True),
    dict(no=7, abbr="XX", name="Cabinet Box Only - No Doors", col="MIX", spc="",
         cats={"DEF"}, design="NONE", boxes=["STD", "U"], gls=False, fw="M"),
    dict(no=8, abbr="8SM", name="Inset Shaker", col="MAP", spc="M", img="INSET-M",
         cats={"DEF"}, design="INSET", boxes=["U"], inset=True, pc5=True, hcap=False,
         gls=True, finend=38.0),
    dict(no=9, abbr={"AA": "BAS*V", "AB": "BSH*V"}, name="Basics Shaker", col="MAP",
         spc="P", spc_price="M", img="BASICS-SH", acc="ACC", cats={"HBB"}, design="SHAKER",
         boxes=["V1", "B"], autounfin=True, gls=False, mint=False),
    dict(no=10, abbr="BSL*U", name="Basics Slab", col="MAP", spc="M", img="BASICS-SL",
         acc="ACC", cats={"HBB"}, design="SLAB", boxes=["V1", "B"], gls=False, mint=False),
    dict(no=11, abbr="SHK", name="Shaker", pt="FRM", cats={"HFU", "ETW"}, design="SHAKER",
         boxes=["STD", "V1", "U", "DLX", "B", "WG"] + FRAMELESS_BOXES, duo=True, lus=True,
         mul=True, gls=True, mint=True, upd=["FP"], drf=["SL", "5"], species=E_SPC,
         finend=32.0, finend_ply=44.0),
    dict(no=12, abbr="RPD", name="Raised Panel", pt="FRM", cats={"HFU", "ETW"},
         design="RAISED", boxes=["STD", "V1", "U", "DLX", "WG", "FM", "FW", "FBY"],
         shrink=True, mul=True, gls=True, lus=True, upd=["RP", "CT"], drf=["SL", "5", "RP"],
         species=["M", "C", "O", "R", "H", "B", "P", "E", "Y", "K", "I"], finend=36.0),
    dict(no=13, abbr="SLB", name="Slab", pt="FRM", cats={"HFU", "ETW"}, design="SLAB",
         boxes=["STD", "V1", "U"] + FRAMELESS_BOXES, gls=False, mint=False, grain="H",
         upd=["SL"], drf=["SL"], species=["M", "C", "O", "R", "B", "P", "OWP", "OWR"],
         finend=30.0, finend_ply=40.0),
    dict(no=14, abbr="BBD", name="Beadboard", pt="FRM", cats={"HFU", "ETW"}, design="BEAD",
         boxes=["STD", "U", "B", "FM", "FW", "FBY"], gls=False, upd=["BB"], drf=["SL", "5"],
         species=["M", "O", "P"]),
    dict(no=15, abbr="8IS", name="Inset Shaker", pt="FRM", cats={"HFU"}, design="INSET",
         boxes=["U", "DLX"], inset=True, pc5=True, hcap=False, gls=True, upd=["FP"],
         drf=["SL", "5"], species=["M", "C", "P"], finend=40.0),
    dict(no=16, abbr="TFS", name="Thermofoil Shaker - White", col="WHT", pt="FRM",
         img="FOIL-SH", cats={"EFO"}, design="FOIL", boxes=["FM", "FW"], bomp="FO",
         cdmin=35.0, cdextra=12.0, autofin=True, gls=False),
    dict(no=17, abbr="TFR", name="Thermofoil Raised Panel - White", col="WHT", pt="FRM",
         img="FOIL-RP", cats={"EFO"}, design="FOIL-RP", boxes=["FM", "FW"], bomp="FO",
         cdmin=38.0, cdextra=14.0, gls=False),
    dict(no=18, abbr="ALN", name="Aluminum Narrow Frame", col="MTL", pt="FRM", img="MTL-N",
         cats={"EMT"}, design="METAL", boxes=["FM", "FG"], custcab=False, euro=True,
         cd=[62.0 + 9.5 * n for n in range(16)], cdmin=95.0, gls=True),
    dict(no=19, abbr="ALW", name="Aluminum Wide Frame", col="MTL", pt="FRM", img="MTL-W",
         cats={"EMT"}, design="METAL-W", boxes=["FM", "FG"], custcab=False, euro=True,
         cd=[68.0 + 10.5 * n for n in range(16)], cdmin=105.0, gls=True),
    dict(no=20, abbr="VCF", name="Veridan Custom", pt="FRM", img="VERIDAN",
         cats={"CUS"}, design="SHAKER", boxes=["STD", "U", "DLX"], custom=True, duo=True,
         lus=True, mul=True, gls=True, species=["M", "C", "O", "R", "H", "B", "P", "OWP",
                                                 "OWR"], finend=45.0),
    dict(no=21, abbr="VFA", name="Veridan Full Access", pt="FRM", img="VERIDAN-FA",
         cats={"ECS"}, design="SHAKER", boxes=["FM", "FW", "FBY"], custom=True, bomp="EU",
         euro=True, gls=True, mul=True, species=["M", "C", "O", "R", "H", "B", "P", "OWP",
                                                  "OWR"], finend=45.0, finend_ply=58.0),
    dict(no=22, abbr="MGW", name="Marvessa Gloss White", col="MEL", pt="FRM", img="MARV-GW",
         cats={"EMC"}, design="ACRYL", boxes=FRAMELESS_BOXES, bomp="EU", euro=True,
         marvessa=True, only="AB", gls=False, cdmin=60.0),
    dict(no=23, abbr="MSG", name="Marvessa Supermatte Grey", col="MEL", pt="FRM",
         img="MARV-SG", cats={"EMC"}, design="ACRYL-M", boxes=["FM", "FG"], bomp="EU",
         euro=True, marvessa=True, only="AB", gls=False, cdmin=60.0),
    dict(no=24, abbr="VTX", name="Heritage Oak", col="OAK", spc="O", cats={"DEF"},
         design="RAISED", boxes=["STD"], fa=False, acc="ACC"),
    dict(no=25, abbr="SLA", name="Slab", col="ALD", spc="R", img="SLAB-R", acc="ACC",
         cats={"DEF"}, design="SLAB", boxes=["STD", "U"], only="AB", gls=False),
    # listed greyed on the room page: the high half of the number marks it unavailable
    dict(no=65536 + 26, abbr="SLW", name="Slab Walnut (Coming Soon)", col="MIX", spc="",
         cats={"DEF"}, design="SLAB", boxes=[], only="AB"),
]


def style_abbr(s, ver):
    return s["abbr"][ver] if isinstance(s["abbr"], dict) else s["abbr"]


def plain(s):
    return not s.get("pt") and s["no"] < 65536


# Box constructions. Each room box names its price column through CBXPriceCol or its
# abbreviation ("V1" prices as "V").
BOXES = [
    dict(abbr="STD", name="Standard Box - 1/2\" Particleboard Ends", set="STD", f=1.00,
         cats={"DEF", "HFU", "CUS", "HEC"}),
    dict(abbr="V1", name="Value Box", set="VAL", f=0.90, cats={"DEF", "HBB", "HFU"}),
    dict(abbr="U", name="Ultimate All-Plywood Box", set="ULT", f=1.22, vup=0.03,
         cats={"DEF", "HFU", "CUS", "HEC"}),
    dict(abbr="DLX", name="Deluxe Plywood Box with Soft-Close", set="DLX", f=1.22,
         pricecol="U", upchg=1.06, deluxe=True, cats={"DEF", "HFU", "CUS"}),
    dict(abbr="B", name="Basics Box", set="BLD", f=0.80, autounfin=True,
         cats={"DEF", "HBB", "HFU"}, species={"M", "P", "O"}),
    dict(abbr="WG", name="Woodgrain Laminate Box", set="CON", f=0.95, cats={"DEF", "HFU"}),
    dict(abbr="QR", name="Ostrana Quick-Ship Box", set="QRS", f=1.05, qr=True,
         cats={"HEC"}),
    dict(abbr="FM", name="Frameless Maple Melamine", set="FA", f=1.05, euro=True,
         cats={"ETW", "EFO", "EMT", "ECS", "EMC"}),
    dict(abbr="FW", name="Frameless White Melamine", set="FA", f=1.05, euro=True,
         cats={"ETW", "EFO", "ECS", "EMC"}),
    dict(abbr="FG", name="Frameless Grey Melamine", set="FA", f=1.05, euro=True,
         pricecol="FM", upchg=1.0, cats={"ETW", "EMT", "EMC"}),
    dict(abbr="FBY", name="Frameless Plywood", set="FA", f=1.25, euro=True, endtype="PLY",
         finend_factor=2, cats={"ETW", "ECS", "EMC"}),
]
BOX_BY = {b["abbr"]: b for b in BOXES}



def style_key(s):
    return "BASICS" if isinstance(s["abbr"], dict) else s["abbr"]


FOIL, METAL, ACRYL = {"TFS", "TFR"}, {"ALN", "ALW"}, {"MGW", "MSG"}
FACTORY = FOIL | METAL | ACRYL          # no site finish: factory surface
WOOD = {style_key(s) for s in STYLES} - FACTORY
SLABS = {"SLB", "BSL*U", "SLA", "SLW"}
CUSTOM_STYLES = {"VCF", "VFA"}

# Room parameters: number, code, name, display order and visibility. The numbers follow
# the room record's Parm1..Parm44 layout.  ds = DefaultSelection; the optional-group
# columns are left empty (NULL) where a group does not touch the parameter.
PARMS = [
    (1, "STY", "Door Style", 20, dict(ds=True)),
    (2, "FIN", "Finish", 200, dict(ds=True, duo=False)),
    (3, "FOP", "Finish Option", 210, dict(ds=True, duo=False, lus=True)),
    (4, "FN1", "Finish - Tone 1", 230, dict(ds=False, duo=True)),
    (5, "FO1", "Finish Option - Tone 1", 240, dict(ds=False, duo=True, lus=True)),
    (6, "FN2", "Finish - Tone 2", 260, dict(ds=False, duo=True)),
    (7, "FO2", "Finish Option - Tone 2", 270, dict(ds=False, duo=True, lus=True)),
    (8, "HIN", "Hinges", 320, dict(ds=True)),
    (9, "DRA", "Drawer Box", 330, dict(ds=True)),
    (10, "HAN", "Door Preparation", 340, dict(ds=True)),
    (11, "HDO", "Door Pulls", 350, dict(ds=True, populate=12)),
    (12, "HDR", "Drawer Pulls", 360, dict(ds=True)),
    (13, "PAK", "Package", 370, dict(ds=True)),
    (14, "FSN", "Finish Sheen", 220, dict(ds=True, duo=False)),
    (15, "FS1", "Finish Sheen - Tone 1", 250, dict(ds=False, duo=True)),
    (16, "FS2", "Finish Sheen - Tone 2", 280, dict(ds=False, duo=True)),
    (17, "FPR", "Frame Profile", 310, dict(ds=True)),
    (18, "CBX", "Cabinet Box", 40, dict(ds=True)),
    (19, "UPD", "Upper Door", 50, dict(ds=False, exp=True)),
    (20, "DRF", "Drawer Front", 60, dict(ds=False, exp=True)),
    (21, "SPC", "Specie", 30, dict(ds=False, exp=True, cust=True)),
    (22, "CAT", "Catalog", 10, dict(ds=True)),
    (23, "EXT", "Exterior Finish", 300, dict(ds=False, ext=True)),
    (24, "CUPD", "Custom Upper Door", 70, dict(ds=False, cust=True)),
    (25, "CLOD", "Custom Lower Door", 120, dict(ds=False, cust=True)),
    (26, "CDFS", "Custom Shallow Drawer Front", 130, dict(ds=False, cust=True)),
    (27, "CDFD", "Custom Deep Drawer Front", 180, dict(ds=False, cust=True)),
]
_DETAIL = [("COE", "Outside Edge"), ("CIE", "Inside Edge"), ("CSW", "Stile Width"),
           ("CPN", "Panel")]
_FOR = [("U", "Upper Door", 70), ("L", "Lower Door", 120), ("S", "Shallow DF", 130),
        ("D", "Deep DF", 180)]
_n = 28
for _sfx, _what, _base in _FOR:
    for _i, (_c, _nm) in enumerate(_DETAIL):
        PARMS.append((_n, f"{_c}-{_sfx}", f"{_nm} - {_what}", _base + 2 + 2 * _i,
                      dict(ds=False, cust=True)))
        _n += 1
PARMS.append((44, "FCB", "Finish Combination", 190, dict(ds=False, ost=True)))
PARM_NO = {code: no for no, code, *_ in PARMS}

PAINT_SPC = {"P", "M", "B"}
STAIN_SPC = set(ALL_SPECIES) - {"P"}
_fin = [  # abbr, name, FinLineType, Val1, Val3, styles, species, only
    ("NAT", "Natural", 1, 0.0, 0.0, WOOD, STAIN_SPC, None),
    ("HON", "Honey", 2, 0.0, 0.0, WOOD, STAIN_SPC, None),
    ("CIN", "Cinnamon", 2, 0.0, 0.0, WOOD, STAIN_SPC, "AA"),
    ("ESP", "Espresso", 2, 0.0, 0.0, WOOD, STAIN_SPC, None),
    ("AUT", "Autumn", 2, 0.0, 0.0, WOOD, STAIN_SPC, None),
    ("GRS", "Greystone", 3, 0.03, 0.04, WOOD, STAIN_SPC, None),
    ("WHP", "White Paint", 99, 0.08, 0.10, WOOD, PAINT_SPC, None),
    ("LIN", "Linen Paint", 99, 0.08, 0.10, WOOD, PAINT_SPC, None),
    ("TBK", "Tricorn Black Paint", 99, 0.10, 0.12, WOOD, PAINT_SPC, None),
    ("CM", "Color Match", 50, 0.15, 0.15, WOOD, None, None),
    ("CCSample", "Custom Color - Sample", 60, 0.20, 0.20, WOOD, None, None),
    ("CCApproved", "Custom Color - Approved Sample", 60, 0.20, 0.20, WOOD, None, None),
    ("NF", "No Finish - Factory Surface", 0, 0.0, 0.0, FACTORY, None, None),
]
_fop = [
    ("NON", "None", 0.0, 0.0, None),
    ("GLZ", "Glaze", 0.06, 0.07, WOOD - SLABS),
    ("DST", "Distressed", 0.08, 0.09, WOOD - SLABS - {"8SM", "8IS"}),
    ("GD", "Glaze and Distress", 0.12, 0.14, WOOD - SLABS - {"8SM", "8IS"}),
]
_fsn = [
    ("SAT", "Standard Sheen (Satin)", WOOD),
    ("LOW", "Low Sheen (Flat)", WOOD),
    ("FS", "Factory Sheen", FACTORY),
]
FRAMED = {"STD", "V1", "U", "DLX", "B", "WG", "QR"}
FRAMELESS = {"FM", "FW", "FG", "FBY"}
FG_STYLES = {"SLB", "BSL*U", "VFA", "MGW", "MSG", "TFS", "SLA"}


def choice(abbr, name, **kw):
    return dict(abbr=abbr, name=name, **kw)


def rm_choices():
    """The RmParmChoices rows by parameter code, in choice-number order."""
    c = {}
    for code in ("FIN", "FN1", "FN2"):
        c[code] = [choice(a, n, line=lt, v1=v1, v3=v3, styles=st, species=sp, only=o)
                   for a, n, lt, v1, v3, st, sp, o in _fin]
    for code in ("FOP", "FO1", "FO2"):
        c[code] = [choice(a, n, v1=v1, v3=v3, styles=st,
                          cud=None if a == "NON" else {"CSH", "CRP", "CMT"},
                          cld=None if a == "NON" else {"CSH", "CRP", "CMT"},
                          csd=None if a == "NON" else {"D5P", "DRP"},
                          cdd=None if a == "NON" else {"D5P"},
                          upd=None if a != "GLZ" else {"FP", "RP", "CT", "BB"})
                   for a, n, v1, v3, st in _fop]
    for code in ("FSN", "FS1", "FS2"):
        c[code] = [choice(a, n, styles=st) for a, n, st in _fsn]
    c["HIN"] = [choice("EHS", "Standard Concealed Hinge", boxes=FRAMED),
                choice("HSC", "Soft-Close Concealed Hinge", boxes=FRAMED, v1=4.25),
                choice("EF", "Euro Full-Overlay Hinge", boxes=FRAMELESS),
                choice("FSC", "Frameless Soft-Close Hinge", boxes=FRAMELESS, v1=4.25)]
    c["DRA"] = [choice("DF2", "Dovetail Maple Drawer Box", boxes=(FRAMED | FRAMELESS) - {"B"}),
                choice("DFS", "Dovetail Soft-Close Full Extension", v1=14.0, v2=16.0,
                       v3=28.0, boxes=(FRAMED | FRAMELESS) - {"B"}),
                choice("TN", "Tandem Undermount Soft-Close", v1=22.0, v2=26.0, v3=38.0),
                choice("SS", "Stainless Metal Drawer Box", v1=35.0, v2=40.0, v3=55.0,
                       boxes=FRAMELESS),
                choice("RF", "Melamine Basics Drawer Box", boxes={"B", "V1"}),
                choice("TNU", "Tandem Plus Undermount", v1=26.0, v2=30.0, v3=42.0,
                       only="AB")]
    c["HAN"] = [choice("DRL", "Standard - Drilled for Hardware"),
                choice("NP", "No Preparation"),
                choice("FGU", "Finger Grip - Upper Doors", v3=6.5, styles=FG_STYLES,
                       upd={"SL"}),
                choice("FG", "Finger Grip - All Doors and Drawers", v1=9.75, nine=True,
                       styles=FG_STYLES, drf={"SL"})]
    pulls = [("NH", "No Hardware", 0.0), ("BNB", "Brushed Nickel Bar Pull", 4.5),
             ("ORK", "Oil-Rubbed Bronze Knob", 3.75), ("MBC", "Matte Black Cup Pull", 5.25),
             ("SBK", "Satin Brass Knob", 4.95)]
    c["HDO"] = [choice(a, n + (" - Doors" if a == "NH" else ""), v3=v) for a, n, v in pulls]
    c["HDR"] = [choice(a, n + (" - Drawers" if a == "NH" else ""), v3=v) for a, n, v in pulls]
    c["PAK"] = [choice("BW", "Blanket Wrapped"), choice("CTN", "Cartoned"),
                choice("WCP", "Will Call - Dock Pickup", enabled=False)]
    c["FPR"] = [choice("SQ", "Square Edge Frame", boxes=FRAMED),
                choice("BD", "Beading", v1=0.06, v3=0.07, boxes=FRAMED),
                choice("OG", "Ogee Frame Edge", v1=0.03, v3=0.04, boxes=FRAMED,
                       cats={c["abbr"] for c in CATALOGS} - {"HBB"}),
                choice("NFF", "No Face Frame", boxes=FRAMELESS)]
    c["EXT"] = [choice("SE", "Standard Exterior"),
                choice("FE", "Finish Exterior", v1=0.04, autofin=True),
                choice("UE", "Unfinished Exterior")]
    c["FCB"] = [choice("STD", "Standard"), choice("NS", "Non-Standard", v1=0.05)]
    return c


# Custom door choices (CUPD, CLOD, CDFS, CDFD) and their details.
CUST_DOORS = [choice("CSH", "Custom Shaker Door"), choice("CRP", "Custom Raised Panel Door"),
              choice("CMT", "Custom Mitered Door", mitered=True, species=set(ALL_SPECIES) - {"P"}),
              choice("CSL", "Custom Slab Door", slab=True)]
CUST_SHALLOW = [choice("DSL", "Slab Drawer Front"), choice("D5P", "5-Piece Drawer Front"),
                choice("DRP", "Raised Panel Drawer Front", styles={"VCF"})]
CUST_DEEP = [choice("DSL", "Slab Deep Drawer Front"), choice("D5P", "5-Piece Deep Drawer Front")]
CUST_DETAILS = {  # table prefix: choices with their door and drawer-front masks
    "COE": [choice("EE", "Eased Edge", doors=None, dfs=None),
            choice("RO", "Roman Ogee Edge", doors={"CRP", "CMT"}, dfs={"D5P", "DRP"}),
            choice("BV", "Bevel Edge", doors={"CSH", "CRP", "CMT"}, dfs={"D5P", "DRP"})],
    "CIE": [choice("SQ", "Square Sticking", doors={"CSH", "CMT"}, dfs={"D5P"}, fa={"D5P"}),
            choice("OG", "Ogee Sticking", doors={"CSH", "CRP", "CMT"}, dfs={"D5P", "DRP"},
                   fa={"D5P"}),
            choice("BD", "Bead Sticking", doors={"CSH"}, dfs={"D5P"}, fa=set()),
            choice("NA", "None - Slab", doors={"CSL"}, dfs={"DSL"}, fa={"DSL"})],
    "CSW": [choice("S22", "2-1/4\" Stiles and Rails", doors={"CSH", "CRP", "CMT"},
                   dfs={"D5P", "DRP"}),
            choice("S30", "3\" Stiles and Rails", doors={"CSH", "CRP", "CMT"},
                   dfs={"D5P", "DRP"}),
            choice("S15", "1-1/2\" Narrow Stiles", doors={"CSH"}, dfs={"D5P"}),
            choice("NA", "None - Slab", doors={"CSL"}, dfs={"DSL"})],
    "CPN": [choice("FLP", "Flat Panel", doors={"CSH", "CMT"}, dfs={"D5P"}),
            choice("RPP", "Raised Panel", doors={"CRP", "CMT"}, dfs={"D5P", "DRP"}),
            choice("GLR", "Glass Ready - No Panel", doors={"CSH", "CRP", "CMT"}, dfs=set()),
            choice("NA", "None - Slab", doors={"CSL"}, dfs={"DSL"})],
}
CUST_DETAIL_TABLES = {"COE": "CustomOutsideEdgeChoices", "CIE": "CustomInsideEdgeChoices",
                      "CSW": "CustomStileWidthChoices", "CPN": "CustomPanelChoices"}
CUST_DOOR_FACTOR = {"CSH": 1.35, "CRP": 1.55, "CMT": 1.75, "CSL": 1.15,
                    "DSL": 1.20, "D5P": 1.45, "DRP": 1.60}
MULLION_DOORS = [("Single Lite Mullion", {"CSH", "CRP", "CMT"}),
                 ("4-Lite Mullion", {"CSH", "CMT"}), ("6-Lite Mullion", {"CSH"}),
                 ("Prairie Mullion", {"CSH", "CRP"})]
MULLION_EDGES = [("Square Sticking", {1, 2, 3, 4}), ("Ogee Sticking", {1, 2, 4}),
                 ("Bead Sticking", {1, 3})]
METAL_DOORS = [("Aluminum Narrow Frame", 58.0), ("Aluminum Wide Frame", 64.0),
               ("Stainless Frame", 88.0), ("INSERT", 22.0)]
METAL_INSERTS = [("Acid Etched Glass", 2), ("Bronze Mirror", 3), ("Clear Glass", 1),
                 ("Frosted Glass", 1), ("Parapan", 3), ("Reeded Glass", 2)]


# ---------------------------------------------------------------- cabinets

GROUPS = [(1, "Base Cabinets", "B", True), (2, "Wall Cabinets", "W", True),
          (3, "Tall Cabinets", "T", True), (4, "Vanity Cabinets", "V", True),
          (8, "Decorative End Panels", "EP", True), (100, "Fillers", "F", True),
          (110, "Mouldings", "M", False), (120, "Panels, Skins and Hoods", "P", False),
          (130, "Valances and Toe Kicks", "VK", False),
          (140, "Hardware and Drawer Boxes", "H", False),
          (150, "Custom Doors and Fronts", "CD", True),
          (160, "Metal Doors and Inserts", "MD", False),
          (170, "Custom Cabinets", "CC", False), (180, "Touch-Up and Samples", "TU", False)]
CLASSES = [(11, "Base - Single Door", 1), (12, "Base - Double Door", 1),
           (13, "Drawer Bases", 1), (14, "Sink Bases", 1), (15, "Corner Bases", 1),
           (16, "Specialty Bases", 1), (21, "Wall - 30\" High", 2),
           (22, "Wall - 36\" High", 2), (23, "Wall - 42\" High", 2),
           (24, "Wall - Bridge and Refrigerator", 2), (25, "Wall - Corner", 2),
           (26, "Wall - Glass and Mullion", 2), (27, "Wall - Open and Specialty", 2),
           (31, "Utility Cabinets", 3), (32, "Oven and Pantry Cabinets", 3),
           (41, "Vanity Sink Bases", 4), (42, "Vanity Drawer Bases", 4),
           (43, "Vanity Linen", 4), (81, "End Panels", 8), (101, "Fillers", 100),
           (111, "Crown Mouldings", 110), (112, "Light Rail, Scribe and Toe Kick", 110),
           (121, "Panels and Skins", 120), (122, "Wood Hoods", 120), (131, "Valances", 130),
           (141, "Hardware", 140), (142, "Roll-Outs and Drawer Boxes", 140),
           (151, "Custom Size Doors and Panels", 150), (152, "Doors and Fronts Only", 150),
           (161, "Metal Doors and Inserts", 160), (171, "Custom Cabinets", 170),
           (181, "Touch-Up and Samples", 180)]

# frequent sizes are stock (green); odd sizes may need the custom lead time (yellow)
STOCK = {"B15", "B18", "B24", "B30", "B36", "DB18-3", "SB36", "W1530", "W1830", "W3030",
         "W3630", "W3015", "W3618", "U2484", "BLS36", "LS36"}
ODD = {"B21", "B33", "B39", "W2130", "W2730", "W3330", "W3336", "W3342", "U1590", "DB21-3",
       "VDB12-3", "W3324"}


def cab(name, group, cls, desc, w, h, d, kind="box", **kw):
    c = dict(name=name, group=group, cls=cls, desc=desc, w=w, h=h, d=d, kind=kind, type=1)
    c.update(kw)
    return c


def base_cab(name, w, cls=11, desc=None, **kw):
    dbl = w >= 24
    kw.setdefault("lo", 2 if dbl else 1)
    kw.setdefault("sdf", (2 if w >= 30 else 1))
    kw.setdefault("d4", kw["sdf"])
    return cab(name, 1, cls, desc or f"Base {w}\" Wide, {kw['lo']} Door{'s' if dbl else ''}, "
               f"{kw['sdf']} Drawer{'s' if kw['sdf'] > 1 else ''}", w, 34.5, 24, **kw)


def cabinets(ver):
    c = []
    for w in (9, 12, 15, 18, 21):
        c.append(base_cab(f"B{w:02d}", w, pc5w=(w == 9)))
    for w in (24, 27, 30, 33, 36, 39):
        c.append(base_cab(f"B{w}", w, cls=12))
    c.append(base_cab("B42", 42, cls=12, active=3, only="AB"))
    c.append(base_cab("B48", 48, cls=12, active=4, only="AB"))
    for w in (12, 15, 18, 21, 24, 30, 36):
        c.append(cab(f"DB{w}-3", 1, 13, f"Drawer Base {w}\" Wide, 3 Drawers", w, 34.5, 24,
                     sdf=1, ddf=2, d4=1, d7=2))
    for w in (18, 24):
        c.append(cab(f"DB{w}-4", 1, 13, f"Drawer Base {w}\" Wide, 4 Drawers", w, 34.5, 24,
                     sdf=2, ddf=2, d4=2, d7=2, pc5h=True))
    c.append(cab("DB30-2", 1, 13, "Drawer Base 30\" Wide, 2 Deep Drawers", 30, 34.5, 24,
                 ddf=2, d7=2))
    for w in (24, 30, 33, 36, 42):
        c.append(cab(f"SB{w}", 1, 14, f"Sink Base {w}\" Wide, False Front", w, 34.5, 24,
                     lo=2, sdf=1, mul_box=0.85))
    c.append(cab("SB36FL" if ver == "AA" else "SBF36", 1, 14,
                 "Farmhouse Sink Base 36\" Wide", 36, 34.5, 24, lo=2, upchg=1.10,
                 framed_only=True, cats={"DEF", "HFU", "CUS", "HEC"}))
    c.append(cab("SB36ADA", 1, 14, "Sink Base 36\" Wide, Accessible Knee Space", 36, 34.5,
                 24, lo=2, sdf=1, hcap=True))
    c.append(cab("SF36", 1, 14, "Sink Front 36\" Wide (Doors and Frame Only)", 36, 34.5, 1,
                 kind="dodf", lo=2, sdf=1, base=45.0))
    for w in (36, 42):
        c.append(cab(f"BLS{w}", 1, 15, f"Blind Corner Base {w}\" Wide", w, 34.5, 24, lo=1,
                     sdf=1, d4=1, blind=True, noinset=True))
    for w in (33, 36):
        c.append(cab(f"LS{w}", 1, 15, f"Lazy Susan Corner Base {w}\" Wide", w, 34.5, 24,
                     lo=2, mul_box=1.45, boxmask={"STD", "V1", "U", "DLX", "WG", "QR"} | FRAMELESS))
    c += [cab("BPO9", 1, 16, "Base Pull-Out 9\" Wide", 9, 34.5, 24, lo=1, pc5w=True,
              mul_box=1.6),
          cab("BWB18", 1, 16, "Base Waste Basket Pull-Out 18\" Wide", 18, 34.5, 24, lo=1,
              sdf=1, d4=1, rollouts=1, mul_box=1.35),
          cab("BTD12", 1, 16, "Base Tray Divider 12\" Wide", 12, 34.5, 24, lo=1),
          cab("B24RO", 1, 16, "Base 24\" Wide with 2 Roll-Out Trays", 24, 34.5, 24, lo=2,
              sdf=1, d4=1, rollouts=2, mul_box=1.3),
          cab("B24MINT", 1, 16, "Base 24\" Appliance Garage (MINT)", 24, 34.5, 24, lo=1,
              mint=True),
          cab("B30-2GL", 1, 16, "Base 30\" Wide, Glass-Ready Doors", 30, 34.5, 24, lo=2,
              sdf=2, d4=2, gls=True, lo_slab=False, lo_miter=False),
          cab("B24-EU", 1, 16, "Base 24\" Full-Access Frameless Only", 24, 34.5, 24, lo=2,
              sdf=1, d4=1, bomp="EU", frameless_only=True),
          cab("B18-VT", 1, 16, "Base 18\" Designer Series", 18, 34.5, 24, lo=1, sdf=1,
              d4=1, fa=False)]
    for h, cls in ((30, 21), (36, 22), (42, 23)):
        widths = {30: (9, 12, 15, 18, 21, 24, 27, 30, 33, 36), 36: (9, 12, 15, 18, 24, 30, 33, 36),
                  42: (12, 15, 18, 24, 30, 33, 36)}[h]
        for w in widths:
            c.append(cab(f"W{w:02d}{h}", 2, cls, f"Wall {w}\" Wide x {h}\" High", w, h, 12,
                         up=2 if w >= 24 else 1, pc5w=(w == 9)))
    c.append(cab("W4230", 2, 21, "Wall 42\" Wide x 30\" High", 42, 30, 12, up=2, active=4,
                 only="AB"))
    for w, h, d in ((30, 12, 12), (30, 15, 12), (30, 18, 12), (33, 12, 12), (36, 12, 12),
                    (36, 15, 12), (36, 18, 12), (33, 24, 24), (36, 24, 24)):
        c.append(cab(f"W{w}{h}", 2, 24, f"Wall Bridge {w}\" Wide x {h}\" High"
                     + (", 24\" Deep" if d == 24 else ""), w, h, d, up=2))
    c += [cab("W3615HG", 2, 24, "Wall Bridge 36 x 15, Horizontal Grain", 36, 15, 12, up=2,
              grain="H"),
          cab("WBC2430", 2, 25, "Wall Blind Corner 24\" x 30\" High", 24, 30, 12, up=1,
              blind=True),
          cab("WBC2730", 2, 25, "Wall Blind Corner 27\" x 30\" High", 27, 30, 12, up=1,
              blind=True),
          cab("WDC2430", 2, 25, "Wall Diagonal Corner 24\" x 30\" High", 24, 30, 12, up=1,
              mul_box=1.25, stylemask_not={"SLB", "BSL*U", "SLA"}),
          cab("W3030MD", 2, 26, "Wall 30 x 30, Mullion Doors", 30, 30, 12, up=2, mul=True,
              up_miter=False),
          cab("W3630MD", 2, 26, "Wall 36 x 30, Mullion Doors", 36, 30, 12, up=2, mul=True,
              up_miter=False),
          cab("W1530GF", 2, 26, "Wall 15 x 30, Glass-Ready Door", 15, 30, 12, up=1, gls=True,
              up_slab=False),
          cab("W3030GF", 2, 26, "Wall 30 x 30, Glass-Ready Doors", 30, 30, 12, up=2,
              gls=True, up_slab=False),
          cab("W3042GF", 2, 26, "Wall 30 x 42, Glass-Ready Doors", 30, 42, 12, up=2,
              gls=True, up_slab=False),
          cab("WOS1230", 2, 27, "Wall Open Shelf 12 x 30", 12, 30, 12, mul_box=0.9),
          cab("WWR3018", 2, 27, "Wall Wine Rack 30 x 18", 30, 18, 12, mul_box=1.4,
              grain="V", spcmask=set(ALL_SPECIES) - {"P"}),
          cab("WMW3018", 2, 27, "Wall Microwave Shelf 30 x 18", 30, 18, 15, mul_box=1.1)]
    for w, h in ((15, 84), (18, 84), (24, 84), (18, 90), (24, 90), (18, 96), (24, 96),
                 (24, 102)):
        c.append(cab(f"U{w}{h}", 3, 31, f"Utility {w}\" Wide x {h}\" High", w, h, 24,
                     up=2 if w >= 24 else 1, lot=2 if w >= 24 else 1,
                     upchg=1.15 if h > 96 else 0.0))
    c += [cab("OV3084", 3, 32, "Oven Cabinet 30 x 84, Single Oven", 30, 84, 24, up=2, ddf=1,
              d7=1, kind="cbxd"),
          cab("OV3390", 3, 32, "Oven Cabinet 33 x 90, Double Oven", 33, 90, 24, up=2,
              kind="cbxd"),
          cab("PPO2484", 3, 32, "Pantry Pull-Out 24 x 84", 24, 84, 24, upt=1, lot=1,
              rollouts=5, mul_box=1.5),
          cab("U3084", 3, 31, "Utility 30\" Wide x 84\" High", 30, 84, 24, up=2, lot=2)]
    for w in (24, 30, 36, 48):
        c.append(cab(f"VSB{w}", 4, 41, f"Vanity Sink Base {w}\" Wide", w, 34.5, 21, lo=2,
                     sdf=1, mul_box=0.85))
    c.append(cab("V30ADA", 4, 41, "Vanity 30\" Accessible Knee Space", 30, 34.5, 21, lo=2,
                 hcap=True))
    for w in (12, 15, 18):
        c.append(cab(f"VDB{w}-3", 4, 42, f"Vanity Drawer Base {w}\" Wide, 3 Drawers", w,
                     34.5, 21, sdf=1, ddf=2, d4=1, d7=2))
    c.append(cab("VL1884", 4, 43, "Vanity Linen 18 x 84", 18, 84, 21, up=1, lot=1))
    for name, desc, w, h in (("BEP24", "Base End Panel 24 x 34-1/2", 24, 34.5),
                             ("WEP12-30", "Wall End Panel 12 x 30", 12, 30),
                             ("WEP12-36", "Wall End Panel 12 x 36", 12, 36),
                             ("WEP12-42", "Wall End Panel 12 x 42", 12, 42),
                             ("TEP24-84", "Tall End Panel 24 x 84", 24, 84),
                             ("TEP24-96", "Tall End Panel 24 x 96", 24, 96),
                             ("DWR24", "Dishwasher Return Panel 24 x 34-1/2", 24, 34.5)):
        c.append(cab(name, 8, 81, desc, 0.75, h, w, kind="spc", base=2.2 * w * h / 12))
    for name, desc, w, h, base in (("F3", "Base Filler 3 x 34-1/2", 3, 34.5, 38.0),
                                   ("F6", "Base Filler 6 x 34-1/2", 6, 34.5, 46.0),
                                   ("F330", "Wall Filler 3 x 30", 3, 30, 34.0),
                                   ("F342", "Wall Filler 3 x 42", 3, 42, 41.0),
                                   ("F396", "Tall Filler 3 x 96", 3, 96, 72.0),
                                   ("F696", "Tall Filler 6 x 96", 6, 96, 88.0)):
        c.append(cab(name, 100, 101, desc, w, h, 0.75, kind="spc", base=base))
    c.append(cab("OF3", 100, 101, "Overlay Filler 3 x 30", 3, 30, 0.75, kind="dodf", of=1,
                 base=0.0))
    for name, desc, base in (("CM8", "Crown Moulding 3-1/2\" x 8'", 98.0),
                             ("SCM8", "Small Crown Moulding 2-1/4\" x 8'", 74.0),
                             ("LCM8", "Large Crown Moulding 5\" x 8'", 136.0)):
        c.append(cab(name, 110, 111, desc, 96, 3.5, 1, kind="spc", base=base))
    for name, desc, base in (("LR8", "Light Rail Moulding x 8'", 62.0),
                             ("SM8", "Scribe Moulding x 8'", 22.0),
                             ("OSM8", "Outside Corner Moulding x 8'", 28.0),
                             ("TK8", "Toe Kick x 8'", 30.0)):
        c.append(cab(name, 110, 112, desc, 96, 1, 1, kind="spc", base=base))
    for name, desc, w, h, base in (("WSK3042", "Wall Skin 30 x 42", 30, 42, 68.0),
                                   ("BSK2435", "Base Skin 24 x 35", 24, 35, 62.0),
                                   ("PNL4896", "Plywood Panel 48 x 96", 48, 96, 185.0),
                                   ("REP2496", "Refrigerator End Panel 24 x 96", 24, 96, 245.0)):
        c.append(cab(name, 120, 121, desc, w, h, 0.75, kind="spc", base=base))
    c.append(cab("DWP2434", 120, 121, "Dishwasher Door Panel 24 x 34", 24, 34, 0.75,
                 kind="dodf", lo=1, sdf=1, base=12.0))
    c.append(cab("WH36", 120, 122, "Wood Hood 36\" Wide", 36, 36, 21, kind="spc", base=865.0))
    c.append(cab("WH42-CUST", 120, 122, "Wood Hood 42\" Custom Design", 42, 42, 21,
                 kind="all", base=-2.0))
    for w in (36, 48, 60):
        c.append(cab(f"VAL{w}", 130, 131, f"Arched Valance {w}\" Wide", w, 6, 0.75,
                     kind="spc", base=42.0 + w))
    for name, desc, base, typ in (("LSK28", "Lazy Susan Kit 28\" Kidney", 128.0, 1),
                                  ("HNG-SC", "Soft-Close Hinge Upgrade (Each)", 9.5, 1),
                                  ("BMP100", "Door Bumpers (Box of 100)", 450.0, 110),
                                  ("CUTL18", "Cutlery Divider Insert 18\"", 64.0, 1)):
        c.append(cab(name, 140, 141, desc, 0, 0, 0, kind="all", base=base, type=typ))
    for w in (15, 18, 24, 30, 36):
        c.append(cab(f"ROT{w}", 140, 142, f"Roll-Out Tray for {w}\" Base", w - 3, 4, 21,
                     kind="dbx", base=70.0 + 1.8 * w, type=55))
    c.append(cab("DBX-REP18", 140, 142, "Replacement Drawer Box 18\"", 15, 7, 21, kind="dbx",
                 base=78.0))
    for name, desc, typ, kind, base in (
            ("CD-SQIN", "Custom Size Door (per sq in)", 85, "spc", 9.5),
            ("CDF-SQIN", "Custom Size Drawer Front (per sq in)", 95, "spc", 10.5),
            ("EF-SQIN", "Custom End Filler (per sq in)", 88, "spc", 6.5),
            ("WNS-SQFT", "Wainscot Panel (per sq ft)", 2315, "spc", 16.5),
            ("PLY-PNL", "Plywood Panel Custom Size (per sq ft)", 2331, "spc", 6.25),
            ("CPNL-SQFT", "Custom Flat Panel (per sq ft)", 120, "allsqft", 12.75),
            ("CSHELF", "Custom Shelf W x D (per sq ft)", 130, "spc", 11.5),
            ("GLS-SHF", "Glass Shelf Kit (Fixed Price)", 650, "all", 65.0),
            ("CD-MM", "Metric Custom Door (per sq ft)", 1000, "spc", 15.5),
            ("FOIL-MM", "Metric Foil Door (per sq ft)", 1305, "spc", 13.0)):
        c.append(cab(name, 150, 151, desc, 0, 0, 0.75, kind=kind, base=base, type=typ))
    for name, desc, kw in (("DO1530", "Door Only 15 x 30", dict(up=1)),
                           ("DO1842", "Door Only 18 x 42", dict(up=1)),
                           ("DFO18", "Drawer Front Only 18\"", dict(sdf=1)),
                           ("DFO24", "Deep Drawer Front Only 24\"", dict(ddf=1))):
        c.append(cab(name, 150, 152, desc, 0, 0, 0.75, kind="dodf", base=0.0, **kw))
    for name, desc, typ in (("MTLD-SQFT", "Metal Door Custom Size (per sq ft)", 2400),
                            ("MTLI-SQFT", "Metal Door with Insert (per sq ft)", 2410),
                            ("MTLD-2500", "Metal Drawer Front Custom (per sq ft)", 2500),
                            ("MTLD-MM", "Metric Metal Door (per sq ft)", 1400),
                            ("MTLI-MM", "Metric Metal Door with Insert (per sq ft)", 1410),
                            ("INS-MM", "Metric Insert Only (per sq ft)", 1610)):
        c.append(cab(name, 160, 161, desc, 0, 0, 0.75, kind="all", base=42.0, type=typ))
    c.append(cab("Cust-Cabinet", 170, 171, "Custom Cabinet (Designer)", 0, 0, 0, kind="all",
                 base=0.0, type=100))
    c += [cab("TOUCHUP-KIT", 180, 181, "Touch-Up Kit (Stain, Markers, Putty)", 0, 0, 0,
              kind="all", base=48.0, type=101),
          cab("SPRAY-TU", 180, 181, "Touch-Up Aerosol Topcoat", 0, 0, 0, kind="all",
              base=26.0, type=101),
          cab("SS1BLOCK", 180, 181, "Color Sample Block", 0, 0, 0, kind="all", base=12.0),
          cab("DOOR-SAMPLE", 180, 181, "Sample Door 11 x 14", 11, 14, 0.75, kind="dodf",
              up=1, base=0.0)]
    return [x for x in c if x.get("only") in (None, ver)]


# ---------------------------------------------------------------- modifications

def mod(no, code, name, mtype, ptype, pv=(), **kw):
    m = dict(no=no, code=code, name=name, mtype=mtype, ptype=ptype,
             pv=list(pv) + [0.0] * (9 - len(pv)))
    m.update(kw)
    return m


FRAME_WOOD_PV = [18.0, 20.0, 22.0, 26.0, 24.0, 21.0]  # P, O, M/W/A/R/E, C/Y, H/I, B


def mods(ver):
    """CabMods rows by group. `needs` keeps a mod off cabinets without doors/drawers/..."""
    ab = ver == "AB"
    base = [
        mod(1, "RD", "Reduce Depth", 7, 11, (28, 1.25), maxmin=12, step=0.25, conf=[2]),
        mod(2, "ID", "Increase Depth", 4, 12, (45, 30, 0, 35, 25), cut=24, maxmin=30,
            step=0.25, conf=[1]),
        mod(3, "RW", "Reduce Width", 5, 5, (40, 1.5), maxmin=9, step=0.125),
        mod(4, "RH", "Reduce Height", 6, 10, (30, 0.75), maxmin=24, step=0.25),
        mod(5, "IH", "Increase Height", 3, 10, (55, 1.0), maxmin=40, step=0.25,
            confcodes=["RH"]),
        mod(6, "IW", "Increase Width", 2, 5, (65, 2.0), maxmin=48, step=0.125,
            confcodes=["RW"]),
        mod(7, "ES", "Extended Stile", 8, 6, FRAME_WOOD_PV, boxes=FRAMED),
        mod(8, "DIV", "Drawer Dividers", 9, 3, (0, 22, 0), needs="d4"),
        mod(9, "BD", "Blank Drawer Front", 10, 4, (10, 5, 5, 12, 6, 6), needs="drawers",
            drf={"SL", "5"}, cdd={"DSL", "D5P"}),
        mod(10, "SPCL", "Special Instructions", 11, 0),
        mod(11, "FI", "Finished Interior", 0, 14, (0.15, 0.20, 0.12),
            boxes=(FRAMED | FRAMELESS) - {"B"}),
        mod(12, "ROT", "Roll-Out Tray", 0, 8, (95, 115, 135), prompt=1, maxqty=4,
            needs="doors"),
        mod(13, "GLS", "Glass-Ready Doors", 0, 2, (25, 0.10, 0, 35, 0.12, 20), depend=14,
            needs="doors", upd={"FP", "RP", "CT"}),
        mod(14, "GLZ", "Clear Glass Inserts", 0, 9, (0, 65, 0, 0, 48, 70), cut=36, prompt=1,
            maxqty=4, needs="doors"),
        mod(15, "DEL", "Delete Doors (Open Cabinet)", 0, 18, (-10, -35, 0, -15, -40),
            needs="doors"),
        mod(16, "DDF", "Delete Drawer Fronts", 0, 19, (0, -22, 0, 0, -28), needs="fronts",
            csd={"DSL", "D5P"}),
        mod(17, "BXO", "Box Only - No Doors or Drawers", 0, 7, (-20, 0.5, 0, 0, 0, 0.65),
            plant="BXONLY", confcodes=["DEL", "DDF"]),
        mod(18, "FFO", "Face Frame Only", 0, 24, (0.35, 0.40, 0.30, 0.38, 0.42, 0.33),
            plant="FFONLY", boxes=FRAMED),
        mod(19, "MTLD", "Metal Door - Lower", 12, 23, cut=40, needs="doors",
            styles=METAL | ACRYL | {"VFA", "SLB"}),
        mod(20, "MULL", "Mullion Door - Lower", 13, 17, (85, 45, 0, 60, 35, 95), cut=30,
            door_type="LO", needs="doors", cld={"CSH", "CRP", "CMT"},
            styles=CUSTOM_STYLES | {"SHK", "RPD", "SHM", "SHC", "RPC"}),
        mod(21 if not ab else 35, "TK", "Recessed Toe Kick", 0, 1, (18,)),
        mod(22, "SAS", "Matching Species Interior", 0, 20, (35, 40, 48, 0, 45, 20), depend=11,
            species=set(ALL_SPECIES) - {"P"}),
        mod(23, "FEP", "Flush End Panel", 0, 21, (0.10, 0.14, 0.08, 0, 15, 4.5, 0.09, 0.13,
                                                 0.07), cats={c["abbr"] for c in CATALOGS} - {"HBB"}),
        mod(24, "PR", "Peninsula Back Panel", 0, 15, (55, 85), cut=24, maxmin=12),
        mod(25, "CW", "Custom Width (Field Fit)", 15, 25, cut=9, maxmin=48, step=0.125),
        mod(26, "BS", "Beaded Stiles", 8, 28, (0.08, 0.12, 0, 0.07, 0.10), boxes=FRAMED,
            confcodes=["ES"]),
        mod(27, "PLE", "Plywood End Upgrade", 0, 29, (24, 0, 0, 0)),
        mod(28, "GLD", "Glass Lower Doors", 0, 27, (40, 55, 0, 30, 45, 0.30), cut=30,
            needs="doors"),
        mod(29, "ADJ", "Extra Shelf Pins - No Charge", 14, 13),
        mod(30, "SCR", "Scribe Stile", 0, 1, (22,), prompt=6),
        mod(31, "FES", "Finished End Side", 0, 1, (35,), prompt=5),
        mod(33, "LED", "Under-Cabinet Light Prep", 0, 1, (38,)),
        mod(34, "SCD", "Soft-Close Drawer Upgrade", 0, 8, (28, 32, 38), prompt=1, maxqty=6,
            needs="drawers", only="AB"),
    ]
    wall = [
        mod(1, "RD", "Reduce Depth", 7, 11, (24, 1.0), maxmin=9, step=0.25, conf=[2]),
        mod(2, "ID", "Increase Depth", 4, 12, (40, 22, 0, 30, 18), cut=24, maxmin=24,
            step=0.25, conf=[1]),
        mod(3, "RH", "Reduce Height", 6, 10, (26, 0.6), maxmin=12, step=0.25),
        mod(4, "IH", "Increase Height", 3, 10, (48, 0.9), maxmin=48, step=0.25,
            confcodes=["RH"]),
        mod(5, "RW", "Reduce Width", 5, 5, (36, 1.25), maxmin=9, step=0.125),
        mod(6, "ES", "Extended Stile", 8, 6, FRAME_WOOD_PV, boxes=FRAMED),
        mod(7, "GLS", "Glass-Ready Doors", 0, 2, (22, 0.10, 0, 32, 0.12, 18), depend=8,
            needs="doors", upd={"FP", "RP", "CT"}),
        mod(8, "GLZ", "Clear Glass Inserts", 0, 9, (0, 58, 0, 0, 42, 64), cut=36, prompt=1,
            maxqty=4, needs="doors"),
        mod(9, "MTLD", "Metal Door - Upper", 12, 22, cut=40, needs="doors",
            styles=METAL | ACRYL | {"VFA", "SLB"}),
        mod(10, "MULL", "Mullion Door - Upper", 13, 16, (80, 42, 0, 56, 32, 90), cut=36,
            door_type="UP", needs="doors", cud={"CSH", "CRP", "CMT"},
            styles=CUSTOM_STYLES | {"SHK", "RPD", "SHM", "SHC", "RPC"}),
        mod(11, "FI", "Finished Interior", 0, 14, (0.15, 0.20, 0.12),
            boxes=(FRAMED | FRAMELESS) - {"B"}),
        mod(12, "BTM", "Finished Bottom", 0, 12, (20, 15, 0, 18, 10), cut=24),
        mod(13, "SPCL", "Special Instructions", 11, 0),
        mod(14, "DEL", "Delete Doors (Open Cabinet)", 0, 18, (-8, -30, 0, -12, -36),
            needs="doors"),
        mod(15, "LR", "Light Rail Prep", 0, 1, (16,)),
        mod(16, "FEP", "Flush End Panel", 0, 21, (0.10, 0.14, 0.08, 0, 12, 4.0, 0.09, 0.13,
                                                 0.07)),
        mod(17, "SAS", "Matching Species Interior", 0, 20, (30, 35, 42, 0, 40, 18), depend=11),
        mod(18, "PLE", "Plywood End Upgrade", 0, 29, (18, 0, 0, 0)),
        mod(19, "BS", "Beaded Stiles", 8, 28, (0.08, 0.12, 0, 0.07, 0.10), boxes=FRAMED),
        mod(20, "FFO", "Face Frame Only", 0, 24, (0.35, 0.40, 0.30, 0.38, 0.42, 0.33),
            plant="FFONLY", boxes=FRAMED),
    ]
    tall = [
        mod(1, "RD", "Reduce Depth", 7, 11, (45, 1.8), maxmin=12, step=0.25),
        mod(2, "RH", "Reduce Height", 6, 10, (55, 0.8), maxmin=72, step=0.25),
        mod(3, "IH", "Increase Height", 3, 10, (85, 1.2), maxmin=102, step=0.25),
        mod(4, "GLS", "Glass-Ready Doors", 0, 2, (40, 0.10, 0, 52, 0.12, 30), needs="doors"),
        mod(5, "FI", "Finished Interior", 0, 14, (0.15, 0.20, 0.12)),
        mod(6, "SPCL", "Special Instructions", 11, 0),
        mod(7, "DEL", "Delete Doors (Open Cabinet)", 0, 18, (-20, -60, 0, -25, -70),
            needs="doors"),
        mod(8, "MULT", "Mullion Door - Tall Upper", 13, 26, (120, 65, 0, 90, 55, 140),
            cut=84, door_type="UP", needs="doors", cud={"CSH", "CRP", "CMT"}),
        mod(9, "GLT", "Glass Tall Lower Door", 0, 27, (95, 60, 0, 70, 50, 0.35), cut=84,
            needs="doors"),
        mod(10, "MTLT", "Metal Door - Tall", 12, 22, cut=80, needs="doors",
            styles=METAL | ACRYL | {"VFA", "SLB"}),
        mod(11, "ROT", "Roll-Out Tray", 0, 8, (95, 115, 135), prompt=1, maxqty=6),
        mod(12, "ES", "Extended Stile", 8, 6, FRAME_WOOD_PV, boxes=FRAMED),
        mod(13, "FEP", "Flush End Panel", 0, 21, (0.10, 0.14, 0.08, 0, 30, 4.5, 0.09, 0.13,
                                                 0.07)),
    ]
    vanity = [
        mod(1, "RD", "Reduce Depth", 7, 11, (26, 1.1), maxmin=12, step=0.25),
        mod(2, "RH", "Reduce Height", 6, 10, (28, 0.7), maxmin=28.5, step=0.25),
        mod(3, "IH", "Furniture Height", 3, 10, (45, 1.0), maxmin=36.5, step=0.25),
        mod(4, "ROT", "Roll-Out Tray", 0, 8, (90, 110, 130), prompt=1, maxqty=2),
        mod(5, "DIV", "Drawer Dividers", 9, 3, (0, 20, 0), needs="d4"),
        mod(6, "SPCL", "Special Instructions", 11, 0),
        mod(7, "FI", "Finished Interior", 0, 14, (0.15, 0.20, 0.12)),
        mod(8, "TK", "Recessed Toe Kick", 0, 1, (16,)),
        mod(9, "DEL", "Delete Doors (Open Cabinet)", 0, 18, (-10, -32, 0, -14, -38),
            needs="doors"),
        mod(10, "DDF", "Delete Drawer Fronts", 0, 19, (0, -20, 0, 0, -26), needs="fronts"),
    ]
    panels = [
        mod(1, "RW", "Cut to Width", 5, 5, (15, 0.25), maxmin=3, step=0.125),
        mod(2, "RH", "Cut to Height", 6, 10, (15, 0.1), maxmin=12, step=0.125),
        mod(3, "FE2", "Two-Sided Finish", 0, 29, (28, 0, 0, 0)),
        mod(4, "SPCL", "Special Instructions", 11, 0),
    ]
    fillers = [
        mod(1, "RIP", "Rip Filler to Width", 15, 15, (8, 14), cut=1, maxmin=6, step=0.125),
        mod(2, "SPCL", "Special Instructions", 11, 0),
    ]
    custom = [mod(1, "SPCL", "Special Instructions", 11, 0)]
    out = {1: base, 2: wall, 3: tall, 4: vanity, 8: panels, 100: fillers, 150: custom}
    return {g: [m for m in ms if m.get("only") in (None, ver)] for g, ms in out.items()}


# ---------------------------------------------------------------- one price version

LETTER_F = {"M": 1.0, "C": 1.08, "O": 1.0, "H": 1.05, "B": 0.98, "R": 1.04}
BOX_F = {"STD": 1.0, "V": 0.90, "U": 1.22, "B": 0.80, "WG": 0.95, "QR": 1.05, "FM": 1.05,
         "FW": 1.05, "FBY": 1.25, "DLX": 1.22 * 1.06}
DRA_F = {"DF2": 1.0, "DFS": 1.22, "TN": 1.45, "TNU": 1.6, "SS": 1.9, "RF": 0.72}
SPC_EXTRA = {"WHT": 1.10, "MTL": 1.60, "MEL": 1.40}


class Book:
    def __init__(self, ver):
        self.ver = ver
        self.f_cab, self.f_door, self.f_mod = ((1.04, 1.03, 1.025) if ver == "AB"
                                               else (1.0, 1.0, 1.0))
        self.cats = numbered(ver, CATALOGS)
        self.species = numbered(ver, SPECIES)
        self.boxes = numbered(ver, BOXES)
        self.upd = numbered(ver, UPPER_DOORS)
        self.drf = numbered(ver, DRAWER_FRONTS)
        self.rm = {k: numbered(ver, v) for k, v in rm_choices().items()}
        self.cupd = numbered(ver, CUST_DOORS)
        self.cshallow = numbered(ver, CUST_SHALLOW)
        self.cdeep = numbered(ver, CUST_DEEP)
        self.details = {k: numbered(ver, v) for k, v in CUST_DETAILS.items()}
        self.styles = []
        for s in STYLES:
            if s.get("only") in (None, ver):
                s = dict(s, key=style_key(s), abbr=style_abbr(s, ver))
                self.styles.append(s)
        self.style_order = {s["no"]: s["key"] for s in self.styles if s["no"] < 65536}
        self.cabs = cabinets(ver)
        self.cabs.append(cab("PB36", 1, 12, "Peninsula Base 36\", Doors Both Sides", 36, 34.5,
                             24, lo=4, sdf=2, d4=2, peninsula=True, mul_box=1.3))
        self.mods = mods(ver)
        self.dodf = self.door_columns()

    # masks over the numbering of this version
    def m_style(self, keys):
        return mask(self.style_order, keys)

    def m(self, items, keys):
        return "" if keys is None else mask(numbering(items), keys)

    def m_cat(self, keys):
        return self.m(self.cats, keys)

    # ------------------------------------------------------------ prices
    def piece(self, design, species, row, upd=None, drf=None):
        if design == "NONE":
            return 0.0
        f = DESIGN[design] * SPF.get(species, 1.0)
        if row in ("UpperDoor", "LowerDoor", "TallDoor", "OF", "DOSq") and upd:
            f *= UPD_FACTOR[upd]
        if row in ("DF", "DeepDF", "DFSq") and drf:
            f *= DRF_FACTOR[drf]
        return rnd(PIECES[row] * f * self.f_door, 0.25 if row.endswith("Sq") else 1.0)

    def door_columns(self):
        """DoorDFPricing: column code -> {row code: price}."""
        cols = {}
        rows = list(PIECES)
        spc_nos = {s["abbr"]: s for s in self.species}
        for s in self.styles:
            if "upd" in s:  # expanded styles: style + upper door + drawer front + species
                for u in s["upd"]:
                    if u not in [x["abbr"] for x in self.upd]:
                        continue
                    for d in s["drf"]:
                        for sp in s["species"]:
                            if sp not in spc_nos or not self.species_fits(sp, u, d):
                                continue
                            code = s["abbr"] + u[0] + d[0] + (sp if len(sp) == 3 else sp[0])
                            cols[code] = {r: self.piece(s["design"], sp, r, u, d) for r in rows}
                            if s["design"] == "BEAD":
                                cols[code]["TallDoor"] = -1.0   # no tall beadboard doors
                            if s["design"] == "INSET":
                                cols[code]["OF"] = -1.0         # inset has no overlay fillers
            elif s.get("pt") and s["design"] in ("FOIL", "FOIL-RP", "METAL", "METAL-W",
                                                 "ACRYL", "ACRYL-M"):
                cols[s["abbr"]] = {r: self.piece(s["design"], "M", r) for r in rows}
        for s in self.styles:  # per-area prices of the plain and custom styles' own doors
            if plain(s) and s["abbr"] != "XX":
                cols[s["abbr"].split("*")[0]] = {r: self.piece(s["design"], s.get("spc") or "M", r)
                                                 for r in rows}
            elif s.get("custom"):
                for sp in s["species"]:
                    if sp in spc_nos:
                        cols[s["abbr"] + (sp if len(sp) == 3 else sp[0])] = {
                            r: self.piece(s["design"], sp, r) for r in rows}
        for c in self.cupd + self.cshallow:
            f = CUST_DOOR_FACTOR[c["abbr"]]
            door = c in self.cupd
            cols[c["abbr"]] = {r: (rnd(PIECES[r] * f * self.f_door,
                                       0.25 if r.endswith("Sq") else 1.0)
                                   if (r in ("DF", "DeepDF", "DFSq")) != door else -1.0)
                               for r in rows}
        return cols

    def species_fits(self, sp, u, d):
        wo = sp in ("OWP", "OWR")
        return not (wo and (u in ("RP", "CT") or d == "RP"))

    def box_base(self, c):
        cuft = c["w"] * c["h"] * c["d"] / 1728.0
        a, b = {1: (95, 14), 2: (70, 18), 3: (150, 11), 4: (90, 14)}.get(c["group"], (60, 10))
        v = (a + b * cuft) * c.get("mul_box", 1.0)
        return v + 18 * c.get("d4", 0) + 24 * c.get("d7", 0) + 55 * c.get("rollouts", 0)

    def doors_of(self, c, price):
        return (price("UpperDoor") * c.get("up", 0) + price("LowerDoor") * c.get("lo", 0)
                + price("TallDoor") * (c.get("upt", 0) + c.get("lot", 0))
                + price("DF") * c.get("sdf", 0) + price("DeepDF") * c.get("ddf", 0)
                + price("OF") * c.get("of", 0))

    # ------------------------------------------------------------ price columns of a cabinet
    def plain_codes(self):
        """(price code, style, box abbreviation or None) of the plain-priced styles."""
        out = []
        for s in self.styles:
            if not plain(s):
                continue
            if "*" in s["abbr"] or s["abbr"] == "XX":
                out.append((s["abbr"], s, None))
            elif s.get("fa", True):
                for b in s["boxes"]:
                    if b in [x["abbr"] for x in self.boxes]:
                        out.append((f"{s['abbr']}*{'V' if b == 'V1' else b}", s, b))
        return out

    def plain_allowed(self, c, s):
        if c.get("bomp") or c.get("grain") == "H" or not c.get("fa", True):
            return False
        if c.get("gls") and not s.get("gls"):
            return False
        if c.get("mul") and not s.get("mul"):
            return False
        if c.get("mint") and not s.get("mint", False):
            return False
        if c.get("hcap") and not s.get("hcap", True):
            return False
        if c.get("noinset") and s.get("inset"):
            return False
        if c.get("pc5w") and s.get("pc5"):
            return False
        if c["kind"] in ("dodf", "cbxd") and s["design"] == "NONE":
            return False
        if s["design"] == "BEAD" and (c.get("upt") or c.get("lot")):
            return False
        return True

    def plain_price(self, c, code, s, box):
        if c["type"] == 100:
            return 0.0
        if not self.plain_allowed(c, s):
            return -1.0
        sp = s.get("spc") or "M"
        k = c["kind"]
        if k in ("spc", "all", "allsqft", "dbx"):
            if c["base"] < 0:
                return c["base"]
            v = c["base"] * (SPF[sp] if k == "spc" else 1.0) * self.f_cab
            return rnd(v, 0.05) if c["type"] in range(80, 100) or k == "allsqft" else rnd(v)
        letter = BOX_LETTER.get(sp, sp)[0]
        doors = self.doors_of(c, lambda r: self.piece(s["design"], sp, r))
        if k == "dodf":
            return rnd(c["base"] * self.f_cab + doors)
        bf = BOX_F["DLX" if box == "DLX" else ("V" if box == "V1" else (box or "STD"))]
        return rnd(self.box_base(c) * bf * LETTER_F.get(letter, 1.0) * self.f_cab + doors)

    def box_columns(self):
        letters = [x for x in ("M", "C", "O", "H", "B", "R")
                   if x in [s["abbr"] for s in self.species]]
        cols = [f"{l}*{b}" for l in letters for b in ("STD", "V", "U", "B", "WG")]
        cols += ["*FM", "*FW", "*FBY", "*FM-M", "VRDN"]
        cols += [f"{l}*VRDN" for l in ("C", "H", "O", "R") if l in letters]
        return cols

    def box_price(self, c, col):
        if c["kind"] not in ("box", "cbxd") or c["group"] >= 100:
            return -1.0
        frameless = col.startswith("*")
        if (frameless and c.get("framed_only")) or (not frameless and c.get("frameless_only")):
            return -1.0
        if col == "VRDN" or col.endswith("*VRDN"):
            f = 1.35 * (LETTER_F[col[0]] if col != "VRDN" else 1.0)
        elif frameless:  # melamine boxes are priced to the half dollar
            f = BOX_F[col[1:].replace("-M", "")] * (1.10 if col.endswith("-M") else 1.0)
            if c["kind"] == "box":
                return rnd(self.box_base(c) * f * self.f_cab, 0.5)
        else:
            letter, b = col.split("*")
            f = BOX_F[b] * LETTER_F[letter]
        v = self.box_base(c) * f * self.f_cab
        if c["kind"] == "cbxd":  # the oven price includes its doors at a maple shaker price
            v += self.doors_of(c, lambda r: self.piece("SHAKER", "M", r))
        return rnd(v)

    def spc_columns(self):
        cols = [s["abbr"] for s in self.species] + ["WHT", "MTL", "MEL"]
        cols += [f"VRDN-{l}" for l in ("M", "C", "O", "H", "B", "R")
                 if l in [s["abbr"] for s in self.species]]
        return cols

    def spc_price(self, c, col):
        if c["kind"] != "spc":
            return -1.0
        if col.startswith("VRDN-"):
            f = SPF[col[5:]] * 1.30
        else:
            f = SPC_EXTRA.get(col) or SPF[col]
        v = c["base"] * f * self.f_cab
        return rnd(v, 0.05) if c["type"] in range(80, 100) or c["type"] >= 1000 or \
            c["type"] >= 120 else rnd(v)

    # ------------------------------------------------------------ tables
    def tables(self):
        t = [self.t_catalogs(), self.t_styles(), self.t_species(), self.t_boxes(),
             self.t_simple("UpperDoorChoices", "UPD", self.upd, "StyleMask"),
             self.t_simple("DrawerFrontChoices", "DRF", self.drf, "StyleMask"),
             self.t_roomparms(), self.t_choices(), self.t_options(), self.t_groups(),
             self.t_classes(), self.t_cabinets(), self.t_mods(), self.t_doordf(),
             self.t_limits(), self.t_translate(), self.t_style_detail()]
        t += self.t_custom_doors() + self.t_metal() + self.t_misc()
        if self.ver == VERSIONS[-1][0]:
            t += conversion_tables()
        return t

    def t_catalogs(self):
        t = Table("CatalogChoices", [
            ("CATNo", "integer"), ("CATName", "text"), ("CATAbbrev", "text"),
            ("CATEnabledFA", "logical"), ("CATEnabledClient", "logical"),
            ("ExpandedParms", "logical"), ("ExtOptionParms", "logical"),
            ("OstranaParms", "logical"), ("CustomStyleParms", "logical"),
            ("ShowAutoCustom", "logical"), ("SurchargeRate", "real"),
            ("SurchargeDesc", "text")])
        for c in self.cats:
            t.add(dict(CATNo=c["no"], CATName=c["name"], CATAbbrev=c["abbr"],
                       CATEnabledFA=True, CATEnabledClient=True, ExpandedParms=c.get("exp", False),
                       ExtOptionParms=c.get("ext", False), OstranaParms=c.get("ost", False),
                       CustomStyleParms=c.get("cust", False),
                       ShowAutoCustom=c.get("auto", True), SurchargeRate=c.get("rate", 0.0),
                       SurchargeDesc=c.get("rdesc", "")))
        return t

    def t_styles(self):
        cols = [("StyleNo", "integer"), ("StyleName", "text"), ("StyleAbbrev", "text(10)"),
                ("StyleEnabled", "logical"), ("StyleEnabledFA", "logical"),
                ("StyleEnabledVT", "logical"), ("StyleEnabledClient", "logical"),
                ("AllowCustCabFA", "logical"), ("CatalogMask", "text"),
                ("SpecieColumn", "text"), ("SpecieAbbrev", "text"),
                ("SpecieAbbrev_Price", "text"), ("ImageAbbrev", "text"), ("PriceType", "text"),
                ("AccPriceType", "text"), ("FrameWood", "text"), ("DoorGrain", "text"),
                ("BompConst", "text"), ("Discontinued", "logical"), ("InsetStyle", "logical"),
                ("PanelShrink", "logical"), ("CustDoorsDFs", "logical"),
                ("5PCWidthRule", "logical"), ("Cut4GlsDoors", "logical"),
                ("AllowMINT", "logical"), ("AllowHandicap", "logical"), ("MulDoors", "logical"),
                ("AllowLusteri", "logical"), ("AllowDuoTone", "logical"),
                ("AutoFinished", "logical"), ("AutoUNFinished", "logical"),
                ("FinEndUpChg", "real"), ("FinEndUpChg-PLY", "real"),
                ("FinEndFactor", "integer"), ("CustDoorMin", "real"), ("CustDoorExtra", "real")]
        cols += [(f"CustDoor{n}", "real") for n in range(1, 17)]
        cols += [("EuroStyle", "logical"), ("Marvessa", "logical")]
        t = Table("CabStyles", cols)
        for s in self.styles:
            fa = s.get("fa", True)
            spc = s.get("spc", "")
            r = dict(StyleNo=s["no"], StyleName=s["name"], StyleAbbrev=s["abbr"],
                     StyleEnabled=fa, StyleEnabledFA=fa, StyleEnabledVT=True,
                     StyleEnabledClient=fa, AllowCustCabFA=s.get("custcab", s.get("custom", False)
                                                                 or plain(s)),
                     CatalogMask=self.m_cat(s["cats"]), SpecieColumn=s.get("col", ""),
                     SpecieAbbrev=spc,
                     SpecieAbbrev_Price=s.get("spc_price", spc) if plain(s) else "",
                     ImageAbbrev=s.get("img", ""), PriceType=s.get("pt", ""),
                     AccPriceType=s.get("acc", ""),
                     FrameWood=s.get("fw", SPECIES_BY.get(spc, {}).get("fw", "")),
                     DoorGrain=s.get("grain", "V"), BompConst=s.get("bomp", ""),
                     Discontinued=s.get("custom", False), InsetStyle=s.get("inset", False),
                     PanelShrink=s.get("shrink", False), CustDoorsDFs=s.get("custom", False),
                     **{"5PCWidthRule": s.get("pc5", False)}, Cut4GlsDoors=s.get("gls", True),
                     AllowMINT=s.get("mint", False), AllowHandicap=s.get("hcap", True),
                     MulDoors=s.get("mul", False), AllowLusteri=s.get("lus", False),
                     AllowDuoTone=s.get("duo", False), AutoFinished=s.get("autofin", False),
                     AutoUNFinished=s.get("autounfin", False),
                     FinEndUpChg=rnd(s.get("finend", 0.0) * self.f_cab),
                     FinEndFactor=1, CustDoorMin=s.get("cdmin", 0.0),
                     CustDoorExtra=s.get("cdextra", 0.0), EuroStyle=s.get("euro", False),
                     Marvessa=s.get("marvessa", False))
            r["FinEndUpChg-PLY"] = rnd(s.get("finend_ply", 0.0) * self.f_cab)
            cd = s.get("cd") or [0.0] * 16
            for n in range(16):
                r[f"CustDoor{n + 1}"] = rnd(cd[n] * self.f_door, 0.5)
            t.add(r)
        return t

    def t_species(self):
        t = Table("SpecieChoices", [
            ("SPCNo", "integer"), ("SPCName", "text"), ("SPCAbbrev", "text(10)"),
            ("SPCEnabledFA", "logical"), ("SPCEnabledClient", "logical"), ("StyleMask", "text"),
            ("CatalogMask", "text"), ("UpperDoorMask", "text"), ("DrawerFrontMask", "text"),
            ("SpecieColumn", "text"), ("FrameWood", "text"), ("VeridanUpChg", "real")])
        for sp in self.species:
            a = sp["abbr"]
            styles = {s["key"] for s in self.styles
                      if a in s.get("species", []) or s.get("spc") == a}
            cats = None
            if a in RUSTIC:
                cats = {"DEF", "HBB", "HFU", "CUS", "HEC"}
            elif a in ("OWP", "OWR"):
                cats = {"HFU", "ETW", "CUS", "ECS"}
            wo = a in ("OWP", "OWR")
            t.add(dict(SPCNo=sp["no"], SPCName=sp["name"], SPCAbbrev=a, SPCEnabledFA=True,
                       SPCEnabledClient=True, StyleMask=self.m_style(styles),
                       CatalogMask=self.m_cat(cats),
                       UpperDoorMask=self.m(self.upd, {"FP", "SL", "BB"} if wo else None),
                       DrawerFrontMask=self.m(self.drf, {"SL", "5"} if wo else None),
                       SpecieColumn=sp["col"], FrameWood=sp["fw"],
                       VeridanUpChg=sp.get("vup", 0.0)))
        return t

    def t_boxes(self):
        t = Table("CabBoxConstruction", [
            ("CBXNo", "integer"), ("CBXName", "text"), ("CBXAbbrev", "text(10)"),
            ("CBXSet", "text"), ("CBXEnabledFA", "logical"), ("CBXEnabledClient", "logical"),
            ("StyleMask", "text"), ("CatalogMask", "text"), ("SpecieMask", "text"),
            ("CBXPriceCol", "text"), ("CBXUpChg", "real"), ("VeridanUpChg", "real"),
            ("FinEndUpChg", "real"), ("FinEndFactor", "integer"), ("EndType", "text"),
            ("DeluxeStyle", "logical"), ("EuroStyle", "logical"), ("QRStyle", "logical"),
            ("AutoFinished", "logical"), ("AutoUNFinished", "logical")])
        for b in self.boxes:
            a = b["abbr"]
            styles = {s["key"] for s in self.styles if a in s["boxes"]}
            t.add(dict(CBXNo=b["no"], CBXName=b["name"], CBXAbbrev=a, CBXSet=b["set"],
                       CBXEnabledFA=True, CBXEnabledClient=True, StyleMask=self.m_style(styles),
                       CatalogMask=self.m_cat(b["cats"]),
                       SpecieMask=self.m(self.species, b.get("species")),
                       CBXPriceCol=b.get("pricecol", ""), CBXUpChg=b.get("upchg", 0.0),
                       VeridanUpChg=b.get("vup", 0.0),
                       FinEndUpChg=rnd(28.0 * self.f_cab) if b.get("euro") else 0.0,
                       FinEndFactor=b.get("finend_factor", 1), EndType=b.get("endtype", ""),
                       DeluxeStyle=b.get("deluxe", False), EuroStyle=b.get("euro", False),
                       QRStyle=b.get("qr", False), AutoFinished=False,
                       AutoUNFinished=b.get("autounfin", False)))
        return t

    def t_simple(self, name, p, items, maskcol):
        t = Table(name, [(f"{p}No", "integer"), (f"{p}Name", "text"), (f"{p}Abbrev", "text(10)"),
                         (f"{p}EnabledFA", "logical"), (maskcol, "text")])
        for it in items:
            styles = {s["key"] for s in self.styles
                      if it["abbr"] in s.get("upd" if p == "UPD" else "drf", [])}
            t.add({f"{p}No": it["no"], f"{p}Name": it["name"], f"{p}Abbrev": it["abbr"],
                   f"{p}EnabledFA": True, maskcol: self.m_style(styles)})
        return t

    def t_roomparms(self):
        t = Table("RoomParms", [
            ("ParmNo", "short"), ("ParmCode", "text(5)"), ("ParmName", "text(30)"),
            ("ParmEnabled", "logical"), ("LusteriOption", "logical"), ("PopulateParmNo", "short"),
            ("DefaultSelection", "logical"), ("DuoTone", "logical"), ("DODFSpecie", "logical"),
            ("ExteriorFin", "logical"), ("Ostrana", "logical"), ("CustomStyleParms", "logical"),
            ("VTSort", "short")])
        for no, code, name, sort, f in PARMS:
            t.add(dict(ParmNo=no, ParmCode=code, ParmName=name, ParmEnabled=f["ds"],
                       LusteriOption=f.get("lus", False), PopulateParmNo=f.get("populate", 0),
                       DefaultSelection=f["ds"], DuoTone=f.get("duo"), DODFSpecie=f.get("exp"),
                       ExteriorFin=f.get("ext"), Ostrana=f.get("ost"),
                       CustomStyleParms=f.get("cust"), VTSort=sort))
        return t

    def t_choices(self):
        cols = [("ParmNo", "integer"), ("ChoiceNo", "integer"), ("ChoiceCode", "text(5)"),
                ("ChoiceName", "text"), ("ChoiceAbbrev", "text(10)"),
                ("ChoiceEnabledFA", "logical"), ("ChoiceEnabledClient", "logical")]
        cols += [(m, "text") for m in ("StyleMask", "BoxConstMask", "UpperDoorMask",
                                       "DrawerFrontMask", "SpecieMask", "CatalogMask",
                                       "CustUpDoorMask", "CustLoDoorMask", "CustShallowDFMask",
                                       "CustDeepDFMask")]
        cols += [("FinLineType", "integer"), ("NineWidthRule", "logical"),
                 ("AutoFinished", "logical"), ("Val1", "real"), ("Val2", "real"),
                 ("Val3", "real")]
        t = Table("RmParmChoices", cols)
        for code in sorted(self.rm, key=lambda k: PARM_NO[k]):
            money = code in ("HIN", "DRA", "HAN", "HDO", "HDR")
            for ch in self.rm[code]:
                v = lambda k: rnd(ch.get(k, 0.0) * self.f_mod, 0.05) if money else ch.get(k, 0.0)
                t.add(dict(ParmNo=PARM_NO[code], ChoiceNo=ch["no"], ChoiceCode=code,
                           ChoiceName=ch["name"], ChoiceAbbrev=ch["abbr"],
                           ChoiceEnabledFA=ch.get("enabled", True),
                           ChoiceEnabledClient=ch.get("enabled", True),
                           StyleMask=self.m_style(ch.get("styles")),
                           BoxConstMask=self.m(self.boxes, ch.get("boxes")),
                           UpperDoorMask=self.m(self.upd, ch.get("upd")),
                           DrawerFrontMask=self.m(self.drf, ch.get("drf")),
                           SpecieMask=self.m(self.species, ch.get("species")),
                           CatalogMask=self.m_cat(ch.get("cats")),
                           CustUpDoorMask=self.m(self.cupd, ch.get("cud")),
                           CustLoDoorMask=self.m(self.cupd, ch.get("cld")),
                           CustShallowDFMask=self.m(self.cshallow, ch.get("csd")),
                           CustDeepDFMask=self.m(self.cdeep, ch.get("cdd")),
                           FinLineType=ch.get("line", 0), NineWidthRule=ch.get("nine", False),
                           AutoFinished=ch.get("autofin", False), Val1=v("v1"), Val2=v("v2"),
                           Val3=v("v3")))
        return t

    def choice_no(self, code, abbr):
        return next(c["no"] for c in self.rm[code] if c["abbr"] == abbr)

    def t_options(self):
        """Finish options allowed only over some finishes, by species and by style."""
        fin = lambda code, keys: self.m(self.rm[code], keys)
        paints = {"WHP", "LIN", "TBK", "CCSample", "CCApproved", "CM"}
        t = Table("RmParmChoiceOptions", [("ParmNo", "integer"), ("ChoiceNo", "integer"),
                                          ("AssocParmNo", "integer")])
        for fop, fn in (("FOP", "FIN"), ("FO1", "FN1"), ("FO2", "FN2")):
            rows = [("GLZ", {"SPC-P": paints, "SPC-OWR": set(), "SPC-OWP": set(),
                             "STY-RPC": {"HON", "ESP", "AUT", "GRS"} | paints}),
                    ("DST", {"SPC-OWR": set(), "STY-SHK": {"NAT", "HON", "ESP", "AUT"}}),
                    ("GD", {"SPC-P": paints, "STY-SHK": {"ESP", "AUT", "GRS"}})]
            for abbr, masks in rows:
                r = dict(ParmNo=PARM_NO[fop], ChoiceNo=self.choice_no(fop, abbr),
                         AssocParmNo=PARM_NO[fn])
                for col, keys in masks.items():
                    t.col(col, "text")
                    r[col] = fin(fn, keys)
                t.add(r)
        return t

    def t_groups(self):
        t = Table("CabGroups", [("GroupNo", "integer"), ("GroupName", "text"),
                                ("GroupAbbrev", "text"), ("WithMods", "logical")])
        for g, n, a, w in GROUPS:
            t.add(dict(GroupNo=g, GroupName=n, GroupAbbrev=a, WithMods=w))
        return t

    def t_classes(self):
        t = Table("CabClasses", [("ClassNo", "integer"), ("ClassName", "text"),
                                 ("GroupNo", "integer")])
        for c, n, g in CLASSES:
            t.add(dict(ClassNo=c, ClassName=n, GroupNo=g))
        return t

    def mods_mask(self, c):
        w1 = w2 = 0
        doors = c.get("up", 0) + c.get("lo", 0) + c.get("upt", 0) + c.get("lot", 0)
        have = {None: True, "doors": doors > 0, "d4": c.get("d4", 0) > 0,
                "drawers": c.get("d4", 0) + c.get("d7", 0) > 0,
                "fronts": c.get("sdf", 0) + c.get("ddf", 0) > 0}
        for m in self.mods.get(c["group"], []):
            if not have[m.get("needs")]:
                continue
            if m["no"] <= 32:
                w1 |= 1 << (m["no"] - 1)
            else:
                w2 |= 1 << (m["no"] - 33)
        signed = lambda w: w - (1 << 32) if w >= 1 << 31 else w
        return signed(w1), signed(w2)

    def t_cabinets(self):
        # Cubic feet assembled, and in its carton (two inches of packing on every side).
        def cubic_ft(c, pack):
            return round((c["w"] + pack) * (c["h"] + pack) * (c["d"] + pack) / 1728.0, 2)

        ints = ["NoDoors", "No4inDrawers", "No7inDrawers", "NoShelves", "NoHinges", "NoPulls",
                "NoStiles", "NoUpperDoors", "NoLowerDoors", "NoUpperTallDoors",
                "NoLowerTallDoors", "NoShallowDFs", "NoDeepDFs", "NoDFs", "NoOF",
                "NoRollOutDrawers", "BlindType", "CBBlindType", "FinishType", "EUFinishType",
                "HingeType", "EUHingeType", "CBHingeType"]
        logic = ["DblDrawer", "CtrMull", "BlindCorner", "Peninsula", "AutoCustom",
                 "AutoCustomGreen", "EUAutoCustom", "EUAutoCustomGreen", "FAVTAvail", "VTAvail",
                 "MulDoors", "Cut4GlsDoors", "MINTCab", "5PCWidthRule", "5PCHeightRule",
                 "Handicap", "AllowInset", "AllowUpMiter", "AllowLoMiter", "AllowUpSlab",
                 "AllowLoSlab"]
        cols = [("PartName", "text(16)"), ("PartType", "integer"), ("GroupNo", "integer"),
                ("ClassNo", "integer"), ("ActiveLevel", "integer"), ("Desc", "text"),
                ("PlantDesc", "text"), ("Width", "real"), ("Height", "real"), ("Depth", "real"),
                ("StyleMask", "text"), ("BoxConstMask", "text"), ("CatalogMask", "text"),
                ("SpecieMask", "text"), ("ModsMask1", "integer"), ("ModsMask2", "integer")]
        cols += [(n, "integer") for n in ints] + [(n, "logical") for n in logic]
        cols += [("ItemUpCharge", "real"), ("ShipUnits", "real"), ("CubicFt", "real"),
                 ("CubicFtCtn", "real"),
                 ("PricingFormula", "text"), ("FRM", "text"), ("EUFRM", "text"),
                 ("ACC", "text"), ("DoorGrain", "text"), ("BompConst", "text"),
                 ("PriceCol-ALL", "real")]
        plain_codes = self.plain_codes()
        cols += [(f"PriceCol-{code}", "real") for code, _, _ in plain_codes]
        cols += [(f"CBX-{b}", "real") for b in self.box_columns()]
        cols += [(f"SPC-{s}", "real") for s in self.spc_columns()]
        dras = [c["abbr"] for c in self.rm["DRA"]]
        cols += [(f"DRA-{d}", "real") for d in dras]
        t = Table("Cabinets", cols)
        all_styles = set(self.style_order.values())
        for c in sorted(self.cabs, key=lambda c: c["name"]):
            g, k = c["group"], c["kind"]
            doors = c.get("up", 0) + c.get("lo", 0) + c.get("upt", 0) + c.get("lot", 0)
            fronts = c.get("sdf", 0) + c.get("ddf", 0)
            cab_like = g < 100 and k in ("box", "cbxd")
            single = doors == 1
            m1, m2 = self.mods_mask(c)
            formula = {"box": "CBX", "cbxd": "CBXD", "dodf": "DODF", "spc": "SPC",
                       "allsqft": "ALLSQFT", "dbx": "DBX", "all": ""}[k]
            r = dict(PartName=c["name"], PartType=c["type"], GroupNo=g, ClassNo=c["cls"],
                     ActiveLevel=c.get("active", 0), Desc="" if c["name"] == "BMP100" else c["desc"],
                     PlantDesc=c["desc"].upper()[:40], Width=c["w"], Height=c["h"], Depth=c["d"],
                     StyleMask=self.m_style(all_styles - c["stylemask_not"])
                     if "stylemask_not" in c else "ALL",
                     BoxConstMask=self.m(self.boxes, c["boxmask"]) if "boxmask" in c else "ALL",
                     CatalogMask=self.m_cat(c["cats"]) if "cats" in c else "ALL",
                     SpecieMask=self.m(self.species, c["spcmask"]) if "spcmask" in c else "ALL",
                     ModsMask1=m1, ModsMask2=m2, NoDoors=doors, No4inDrawers=c.get("d4", 0),
                     No7inDrawers=c.get("d7", 0),
                     NoShelves={1: 1, 2: max(0, int(c["h"] // 12) - 1), 3: 4, 4: 0}.get(g, 0)
                     if cab_like else 0,
                     NoHinges=2 * (c.get("up", 0) + c.get("lo", 0))
                     + 3 * (c.get("upt", 0) + c.get("lot", 0)),
                     NoPulls=doors + fronts if cab_like or k == "dodf" else 0,
                     NoStiles=2 if cab_like and not c.get("frameless_only") else 0,
                     NoUpperDoors=c.get("up", 0), NoLowerDoors=c.get("lo", 0),
                     NoUpperTallDoors=c.get("upt", 0), NoLowerTallDoors=c.get("lot", 0),
                     NoShallowDFs=c.get("sdf", 0), NoDeepDFs=c.get("ddf", 0), NoDFs=fronts,
                     NoOF=c.get("of", 0), NoRollOutDrawers=c.get("rollouts", 0),
                     BlindType=16 if c.get("blind") else 0, CBBlindType=2 if c.get("blind") else 0,
                     FinishType={1: 1, 2: 22, 3: 27, 4: 1}.get(g, 0) if cab_like else 0,
                     EUFinishType=13 if cab_like or g == 8 else 0,
                     HingeType=2 if single and cab_like else 0,
                     EUHingeType=2 if single and cab_like else 0,
                     CBHingeType=16 if single and cab_like else 0,
                     DblDrawer=g == 1 and c.get("sdf", 0) == 2 and c.get("d4", 0) == 2,
                     CtrMull=cab_like and doors >= 2, BlindCorner=c.get("blind", False),
                     Peninsula=c.get("peninsula", False),
                     AutoCustom=c["name"] in ODD, AutoCustomGreen=c["name"] in STOCK,
                     EUAutoCustom=c["name"] in ODD - {"DB21-3", "W3324"}
                     or (cab_like and c["w"] == 9),
                     EUAutoCustomGreen=c["name"] == "B24-EU",
                     FAVTAvail=c.get("fa", True), VTAvail=True, MulDoors=c.get("mul", False),
                     Cut4GlsDoors=c.get("gls", False), MINTCab=c.get("mint", False),
                     Handicap=c.get("hcap", False), AllowInset=not c.get("noinset", False),
                     AllowUpMiter=c.get("up_miter", True), AllowLoMiter=c.get("lo_miter", True),
                     AllowUpSlab=c.get("up_slab", True), AllowLoSlab=c.get("lo_slab", True),
                     ItemUpCharge=c.get("upchg", 0.0),
                     ShipUnits={1: 1.0, 2: 0.6 if c["w"] < 30 else 0.8, 3: 2.5, 4: 0.9,
                                8: 0.3}.get(g, 0.1),
                     CubicFt=cubic_ft(c, 0),
                     CubicFtCtn=cubic_ft(c, CARTON_INCHES),
                     PricingFormula="ALL" if k == "all" else "",
                     FRM="" if c.get("frameless_only") else formula,
                     EUFRM="" if c.get("framed_only") else formula,
                     ACC=formula if k in ("dodf", "spc", "allsqft", "dbx") else "",
                     DoorGrain=c.get("grain", ""), BompConst=c.get("bomp", ""))
            r["5PCWidthRule"] = c.get("pc5w", False)
            r["5PCHeightRule"] = c.get("pc5h", False)
            r["PriceCol-ALL"] = (c["base"] if k in ("all", "allsqft") and c["base"] < 0 else
                                 0.0 if c["type"] == 100 else
                                 rnd(c["base"] * self.f_cab, 0.05) if k in ("all", "allsqft")
                                 else -1.0)
            for code, s, box in plain_codes:
                r[f"PriceCol-{code}"] = self.plain_price(c, code, s, box)
            for b in self.box_columns():
                r[f"CBX-{b}"] = self.box_price(c, b)
            for s in self.spc_columns():
                r[f"SPC-{s}"] = self.spc_price(c, s)
            for d in dras:
                r[f"DRA-{d}"] = (rnd(c["base"] * DRA_F[d] * self.f_cab) if k == "dbx" else -1.0)
            t.add(r)
        return t

    def t_mods(self):
        cols = [("GroupNo", "integer"), ("ModNo", "integer"), ("ModCode", "text(6)"),
                ("ModName", "text"), ("ModType", "integer"), ("PromptType", "integer"),
                ("PriceType", "integer")]
        cols += [(f"PriceVal{n}", "real") for n in range(1, 10)]
        cols += [("DimensCutoff", "real"), ("DimensMaxMin", "real"), ("DimensStep", "real"),
                 ("DimensStep_Inset", "real"), ("MaxQty", "integer"), ("DependModNo", "integer")]
        cols += [(f"ConflictModNo{n}", "integer") for n in range(1, 4)]
        cols += [(f"ConflictModCode{n}", "text") for n in range(1, 4)]
        cols += [(m, "text") for m in ("StyleMask", "BoxConstMask", "UpperDoorMask",
                                       "DrawerFrontMask", "SpecieMask", "CatalogMask",
                                       "CustUpDoorMask", "CustLoDoorMask", "CustShallowDFMask",
                                       "CustDeepDFMask")]
        cols += [("DoorType", "text"), ("PeninsulaCharge", "logical"), ("ModEnabledFA", "logical"),
                 ("PlantCode", "text")]
        t = Table("CabMods", cols)
        for g in sorted(self.mods):
            for m in sorted(self.mods[g], key=lambda m: m["no"]):
                r = dict(GroupNo=g, ModNo=m["no"], ModCode=m["code"], ModName=m["name"],
                         ModType=m["mtype"], PromptType=m.get("prompt", 0), PriceType=m["ptype"],
                         DimensCutoff=m.get("cut", 0.0), DimensMaxMin=m.get("maxmin", 0.0),
                         DimensStep=m.get("step", 0.0),
                         DimensStep_Inset=0.5 if m.get("step") else 0.0,
                         MaxQty=m.get("maxqty", 0), DependModNo=m.get("depend", 0),
                         StyleMask=self.m_style(m.get("styles")),
                         BoxConstMask=self.m(self.boxes, m.get("boxes")),
                         UpperDoorMask=self.m(self.upd, m.get("upd")),
                         DrawerFrontMask=self.m(self.drf, m.get("drf")),
                         SpecieMask=self.m(self.species, m.get("species")),
                         CatalogMask=self.m_cat(m.get("cats")),
                         CustUpDoorMask=self.m(self.cupd, m.get("cud")),
                         CustLoDoorMask=self.m(self.cupd, m.get("cld")),
                         CustShallowDFMask=self.m(self.cshallow, m.get("csd")),
                         CustDeepDFMask=self.m(self.cdeep, m.get("cdd")),
                         DoorType=m.get("door_type", ""),
                         PeninsulaCharge=not (g == 2 and m["code"] == "ES"),
                         ModEnabledFA=not (self.ver == "AB" and g == 2 and m["code"] == "LR"),
                         PlantCode=m.get("plant", ""))
                for n, v in enumerate(m["pv"], 1):
                    r[f"PriceVal{n}"] = rnd(v * self.f_mod, 0.05) if abs(v) >= 1 else v
                for n in range(1, 4):
                    conf, codes = m.get("conf", []), m.get("confcodes", [])
                    r[f"ConflictModNo{n}"] = conf[n - 1] if n <= len(conf) else 0
                    r[f"ConflictModCode{n}"] = codes[n - 1] if n <= len(codes) else ""
                t.add(r)
        return t

    def t_doordf(self):
        t = Table("DoorDFPricing", [("RowCode", "text")]
                  + [(code, "real") for code in self.dodf])
        for row in PIECES:
            r = {"RowCode": row}
            r.update({code: prices[row] for code, prices in self.dodf.items()})
            t.add(r)
        return t

    def t_limits(self):
        t = Table("CustomDoorLimits", [
            ("PartType", "integer"), ("MinWidth", "integer"), ("MaxWidth", "integer"),
            ("MinHeight", "integer"), ("MaxHeight", "integer"), ("MinPrice", "integer"),
            ("PriceFactor", "integer"), ("Increment", "integer"), ("DimensionMask", "text")])
        rows = [(85, 6, 36, 6, 60, 0, 1, 16, ""), (95, 6, 48, 4, 24, 0, 1, 16, ""),
                (88, 1, 12, 6, 96, 0, 1, 8, ""), (2315, 12, 96, 12, 48, 0, 144, 8, ""),
                (2331, 6, 48, 6, 96, round(45 * self.f_cab), 144, 16, ""),
                (120, 6, 48, 6, 96, 0, 144, 32, ""), (130, 12, 48, 10, 24, 0, 144, 16, "W x D"),
                (650, 12, 36, 10, 24, 0, 144, 4, ""), (1000, 150, 900, 150, 1500, 0, 92903, 0, ""),
                (1305, 150, 900, 150, 1500, 0, 92903, 0, ""), (2400, 9, 36, 9, 60, 0, 144, 16, ""),
                (2410, 9, 36, 9, 60, 0, 144, 16, ""), (2500, 9, 48, 4, 24, 0, 144, 16, ""),
                (1400, 230, 900, 230, 1500, 0, 92903, 0, ""), (1410, 230, 900, 230, 1500, 0, 92903, 0, ""),
                (1610, 150, 850, 150, 1450, 0, 92903, 0, "")]
        for p, w0, w1, h0, h1, mp, pf, inc, dm in rows:
            t.add(dict(PartType=p, MinWidth=w0, MaxWidth=w1, MinHeight=h0, MaxHeight=h1,
                       MinPrice=mp, PriceFactor=pf, Increment=inc, DimensionMask=dm))
        return t

    def t_translate(self):
        t = Table("RmParmTranslate", [("ParmType", "text"), ("STY", "text"), ("GoodVal", "text")])
        rows = [("STY", "RPW", "RPO")]  # a rename carried over from an older book
        if self.ver == "AB":
            rows += [("STY", "BAS*V", "BSH*V"),  # Basics Shaker abbreviation changed
                     ("CBX", "RPO", "U"),        # Raised Panel Oak is built on plywood only
                     ("UPD", "RPD", "RP")]       # cathedral upper door discontinued
        for p, s, g in rows:
            t.add(dict(ParmType=p, STY=s, GoodVal=g))
        return t

    def pictures(self):
        """ImageAbbrev -> (png bytes, comment)."""
        pics = {}
        for s in self.styles:
            if s["no"] >= 65536:
                continue
            frame = COLOUR.get(s.get("spc") or s.get("col") or "M", COLOUR["M"])
            if s.get("img"):
                if s.get("col") == "MEL":
                    frame = COLOUR["MEL"] if s["abbr"] == "MGW" else COLOUR["GRY"]
                sp = SPECIES_BY.get(s.get("spc", ""), {}).get("name", "")
                pics[s["img"]] = (door_picture(frame, PICTURE.get(s["design"], "shaker"),
                                               front="SL"),
                                  f"{s['name']}" + (f", shown in {sp}" if sp else ""))
            for u in s.get("upd", []):
                if u not in [x["abbr"] for x in self.upd]:
                    continue
                design = {"RP": "raised", "CT": "cathedral", "SL": "slab", "BB": "bead"}.get(
                    u, "shaker")
                for d in s["drf"]:
                    key = s["abbr"] + u[0] + d[0]
                    pics[key] = (door_picture(COLOUR["M"], design, front=d),
                                 f"{s['name']}, {u} upper door, {d} drawer front, shown in Maple")
        return pics

    def t_style_detail(self):
        t = Table("CabStyleDetail", [("ImageAbbrev", "text"), ("StyleImage", "binary"),
                                     ("ImageComment", "text")])
        pics = self.pictures()
        for key in sorted(pics):
            t.add(dict(ImageAbbrev=key, StyleImage=f"pictures/{picture_file(key)}",
                       ImageComment=pics[key][1]))
        return t

    def t_custom_doors(self):
        out = []
        styles = lambda it: self.m_style(it.get("styles", CUSTOM_STYLES))
        spc = lambda it: self.m(self.species, it.get("species"))
        for name, p, items, extra in (
                ("CustomUpperDoorChoices", "UPD", self.cupd, True),
                ("CustomLowerDoorChoices", "LOD", self.cupd, True),
                ("CustomShallowDFChoices", "DRF", self.cshallow, False),
                ("CustomDeepDFChoices", "DRF", self.cdeep, False)):
            cols = [(f"{p}No", "integer"), (f"{p}Name", "text"), (f"{p}Abbrev", "text(10)"),
                    (f"{p}EnabledFA", "logical"), ("StyleMask", "text"), ("SpecieMask", "text")]
            if extra:
                cols += [("MiteredStyle", "logical"), ("SlabStyle", "logical")]
            t = Table(name, cols)
            for it in items:
                r = {f"{p}No": it["no"], f"{p}Name": it["name"], f"{p}Abbrev": it["abbr"],
                     f"{p}EnabledFA": True, "StyleMask": styles(it), "SpecieMask": spc(it)}
                if extra:
                    r.update(MiteredStyle=it.get("mitered", False), SlabStyle=it.get("slab", False))
                t.add(r)
            out.append(t)
        for p, table in CUST_DETAIL_TABLES.items():
            # the panel table carries only the plain enable flag (no typed column)
            flag = f"{p}Enabled" if p == "CPN" else f"{p}EnabledFA"
            cols = [(f"{p}No", "integer"), (f"{p}Name", "text"), (f"{p}Abbrev", "text(10)"),
                    (flag, "logical"), ("DoorStyleMask", "text"), ("DFStyleMask", "text")]
            if p == "CIE":
                cols.append(("DFStyleMaskFA", "text"))
            t = Table(table, cols)
            for it in self.details[p]:
                r = {f"{p}No": it["no"], f"{p}Name": it["name"], f"{p}Abbrev": it["abbr"],
                     flag: True, "DoorStyleMask": self.m(self.cupd, it["doors"]) or
                     "Y" * len(self.cupd),
                     "DFStyleMask": self.m(self.cshallow, it["dfs"]) or "Y" * len(self.cshallow)}
                if p == "CIE":
                    r["DFStyleMaskFA"] = self.m(self.cshallow, it["fa"])
                t.add(r)
            out.append(t)
        det = lambda p, a: next(x["no"] for x in self.details[p] if x["abbr"] == a)
        t = Table("CustomDoorChoiceOptions", [("ParmNo", "integer"), ("ChoiceNo", "integer"),
                                              ("AssocParmNo", "integer"), ("RelatedCode", "text")])
        cie = lambda keys: self.m(self.details["CIE"], keys)
        for parm, ch, assoc, rel, masks in (
                ("CPN-U", ("CPN", "RPP"), "CIE-U", "CUPD", {"DO-CMT": {"OG"}, "DO-CRP": {"OG"}}),
                ("CPN-L", ("CPN", "RPP"), "CIE-L", "CLOD", {"DO-CMT": {"OG"}}),
                ("CSW-U", ("CSW", "S15"), "CIE-U", "CUPD", {"DO-CSH": {"SQ", "BD"}}),
                ("CPN-S", ("CPN", "FLP"), "CIE-S", "CDFS", {"DO-D5P": {"SQ", "OG"}})):
            r = dict(ParmNo=PARM_NO[parm], ChoiceNo=det(*ch), AssocParmNo=PARM_NO[assoc],
                     RelatedCode=rel)
            for col, keys in masks.items():
                t.col(col, "text")
                r[col] = cie(keys)
            t.add(r)
        out.append(t)
        t = Table("ModMullionDoorChoices", [("UPDNo", "integer"), ("UPDName", "text"),
                                            ("DoorStyleMask", "text")])
        for n, (name, doors) in enumerate(MULLION_DOORS, 1):
            t.add(dict(UPDNo=n, UPDName=name, DoorStyleMask=self.m(self.cupd, doors)))
        out.append(t)
        t = Table("ModInsideEdgeChoices", [("CIEName", "text"), ("ModDoorStyleMask", "text")])
        for name, nos in MULLION_EDGES:
            t.add(dict(CIEName=name, ModDoorStyleMask="".join(
                "Y" if n in nos else "N" for n in range(1, len(MULLION_DOORS) + 1))))
        out.append(t)
        return out

    def t_metal(self):
        t = Table("CustomMetalPricing", [("CabStyle", "text"), ("PriceType", "integer")]
                  + [(f"CustDoor{n}", "real") for n in range(1, 17)])
        for name, base in METAL_DOORS:
            for pt in (1, 2, 3):
                r = dict(CabStyle=name, PriceType=pt)
                for n in range(1, 17):
                    r[f"CustDoor{n}"] = rnd((base + (pt - 1) * 14 + n * (base / 5.5))
                                            * self.f_door, 0.5)
                t.add(r)
        legend = Table("CustomMetalLegend", [("InsertName", "text"), ("PriceType", "integer")])
        for name, pt in METAL_INSERTS:
            legend.add(dict(InsertName=name, PriceType=pt))
        return [t, legend]

    def t_misc(self):
        t = Table("SpecialReports", [("ReportNo", "integer"), ("ReportName", "text"),
                                     ("ReportFile", "text")])
        for n, (name, f) in enumerate((("Door Style Catalog", "StyleCat.rtm"),
                                       ("Price List Summary", "PriceSum.rtm")), 1):
            t.add(dict(ReportNo=n, ReportName=name, ReportFile=f))
        p = Table("PanelPricing", [("PanelCode", "text"), ("PanelName", "text"),
                                   ("Price", "real")])
        for code, name, price in (("FLAT", "Flat Panel Insert", 18.0),
                                  ("RAISED", "Raised Panel Insert", 26.0),
                                  ("BEAD", "Beadboard Panel Insert", 24.0)):
            p.add(dict(PanelCode=code, PanelName=name, Price=rnd(price * self.f_door, 0.5)))
        return [t, p]


def picture_file(key):
    return "".join(ch if ch.isalnum() or ch in "-_" else "_" for ch in key) + ".png"


def conversion_tables():
    """Design-program codes to the current catalog's part names."""
    t = Table("2020Conversion", [("2020UserCode", "text(25)"), ("DVKPartName", "text(25)"),
                                 ("HingeSide", "text(10)"), ("BlindSide", "text(10)")])
    rows = [(f"B{w}", f"B{w:02d}" if w < 24 else f"B{w}", "", "")
            for w in (9, 12, 15, 18, 21, 24, 27, 30, 33, 36)]
    rows += [(f"B{w}L", f"B{w}", "L", "") for w in (15, 18, 21)]
    rows += [(f"B{w}R", f"B{w}", "R", "") for w in (15, 18, 21)]
    rows += [(f"DB{w}", f"DB{w}-3", "", "") for w in (12, 15, 18, 21, 24, 30, 36)]
    rows += [(f"SB{w}", f"SB{w}", "", "") for w in (24, 30, 33, 36, 42)]
    rows += [("SB36FARM", "SBF36", "", ""), ("BBC36L", "BLS36", "", "L"),
             ("BBC36R", "BLS36", "", "R"), ("BBC42L", "BLS42", "", "L"),
             ("BBC42R", "BLS42", "", "R"), ("LS36", "LS36", "", ""), ("LS33", "LS33", "", "")]
    rows += [(f"W{w}{h}", f"W{w:02d}{h}", "", "")
             for h in (30, 36, 42) for w in (9, 12, 15, 18, 24, 30, 33, 36)
             if not (h == 42 and w == 9)]
    rows += [("W1530L", "W1530", "L", ""), ("W1530R", "W1530", "R", ""),
             ("WBC2430L", "WBC2430", "", "L"), ("WBC2430R", "WBC2430", "", "R"),
             ("U2484", "U2484", "", ""), ("U1884L", "U1884", "L", ""),
             ("U1884R", "U1884", "R", ""), ("OVEN3084", "OV3084", "", ""),
             ("CROWN8", "CM8", "", ""), ("LTRAIL8", "LR8", "", ""), ("TOEKICK8", "TK8", "", ""),
             ("F3X30", "F330", "", ""), ("F3", "F3", "", ""), ("F6", "F6", "", ""),
             ("ENDPAN", "PLY-PNL", "", ""), ("PANELMEL", "CPNL-SQFT", "", ""),
             ("DOOR", "CD-SQIN", "", ""), ("VB30", "VSB30", "", ""), ("VB36", "VSB36", "", "")]
    for a, b, h, s in rows:
        t.add({"2020UserCode": a, "DVKPartName": b, "HingeSide": h, "BlindSide": s})
    v = Table("CabVisConversion", [("SolidUserCode", "text(25)"), ("DVKPartName", "text(25)")])
    for a, b in (("BASE15", "B15"), ("BASE18", "B18"), ("BASE24", "B24"), ("BASE30", "B30"),
                 ("BASE36", "B36"), ("DRAWER18", "DB18-3"), ("SINK36", "SB36"),
                 ("WALL1530", "W1530"), ("WALL3030", "W3030"), ("WALL3630", "W3630"),
                 ("BRIDGE3015", "W3015"), ("PANTRY2484", "U2484"), ("FILLER3", "F3"),
                 ("CROWN", "CM8"), ("VANITY30", "VSB30")):
        v.add({"SolidUserCode": a, "DVKPartName": b})
    return [t, v]


# ---------------------------------------------------------------- writing

def write_version(book, folder):
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".csv"):
            os.remove(os.path.join(folder, old))
    for t in book.tables():
        t.write(folder)
    pics = os.path.join(folder, "pictures")
    os.makedirs(pics, exist_ok=True)
    for old in os.listdir(pics):
        os.remove(os.path.join(pics, old))
    for key, (data, _) in book.pictures().items():
        with open(os.path.join(pics, picture_file(key)), "wb") as f:
            f.write(data)


def write_versions_list(out):
    with open(os.path.join(out, "versions.csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["Version:text", "VersionNo:integer", "VersionDate:date", "Current:logical"])
        for v, no, d, cur in VERSIONS:
            w.writerow([v, no, d, "true" if cur else "false"])


# ---------------------------------------------------------------- checking a source folder

VERSIONED_TABLES = [
    "CabStyles", "Cabinets", "CabGroups", "CabClasses", "RoomParms", "RmParmChoices",
    "RmParmChoiceOptions", "CabMods", "SpecialReports", "CustomDoorLimits", "RmParmTranslate",
    "CabBoxConstruction", "CustomMetalLegend", "CustomMetalPricing", "UpperDoorChoices",
    "DrawerFrontChoices", "SpecieChoices", "CatalogChoices", "CabStyleDetail", "DoorDFPricing",
    "PanelPricing", "CustomUpperDoorChoices", "CustomLowerDoorChoices",
    "CustomShallowDFChoices", "CustomDeepDFChoices", "CustomOutsideEdgeChoices",
    "CustomInsideEdgeChoices", "CustomStileWidthChoices", "CustomPanelChoices",
    "CustomDoorChoiceOptions", "ModInsideEdgeChoices", "ModMullionDoorChoices"]
KEYS = {"CabStyles": ["StyleNo"], "Cabinets": ["PartName"], "CabGroups": ["GroupNo"],
        "CabClasses": ["ClassNo"], "RoomParms": ["ParmNo"], "RmParmChoices": ["ParmNo", "ChoiceNo"],
        "RmParmChoiceOptions": ["ParmNo", "ChoiceNo"], "CabMods": ["GroupNo", "ModNo"],
        "CustomDoorLimits": ["PartType"], "CabBoxConstruction": ["CBXNo"],
        "CustomMetalLegend": ["InsertName"], "CustomMetalPricing": ["CabStyle", "PriceType"],
        "UpperDoorChoices": ["UPDNo"], "DrawerFrontChoices": ["DRFNo"],
        "SpecieChoices": ["SPCNo"], "CatalogChoices": ["CATNo"],
        "CabStyleDetail": ["ImageAbbrev"], "DoorDFPricing": ["RowCode"],
        "CustomUpperDoorChoices": ["UPDNo"], "CustomLowerDoorChoices": ["LODNo"],
        "CustomShallowDFChoices": ["DRFNo"], "CustomDeepDFChoices": ["DRFNo"],
        "CustomOutsideEdgeChoices": ["COENo"], "CustomInsideEdgeChoices": ["CIENo"],
        "CustomStileWidthChoices": ["CSWNo"], "CustomPanelChoices": ["CPNNo"],
        "CustomDoorChoiceOptions": ["ParmNo", "ChoiceNo"], "ModMullionDoorChoices": ["UPDName"],
        "2020Conversion": ["2020UserCode"], "CabVisConversion": ["SolidUserCode"],
        "SpecialReports": ["ReportNo"], "PanelPricing": ["PanelCode"]}
TYPES = {"integer", "short", "real", "text", "logical", "date", "binary"}
FORMULAS = {"", "CBX", "CBXD", "DODF", "SPC", "DBX", "ALL", "ALLSQFT"}
SOURCES = {"STY": ("CabStyles", "Style"), "CAT": ("CatalogChoices", "CAT"),
           "CBX": ("CabBoxConstruction", "CBX"), "UPD": ("UpperDoorChoices", "UPD"),
           "DRF": ("DrawerFrontChoices", "DRF"), "SPC": ("SpecieChoices", "SPC"),
           "CUPD": ("CustomUpperDoorChoices", "UPD"), "CLOD": ("CustomLowerDoorChoices", "LOD"),
           "CDFS": ("CustomShallowDFChoices", "DRF"), "CDFD": ("CustomDeepDFChoices", "DRF")}
for _p, _t in CUST_DETAIL_TABLES.items():
    for _s in "ULSD":
        SOURCES[f"{_p}-{_s}"] = (_t, _p)


def read_source(path):
    """-> (columns [(name, type)], rows [dict of typed values]) or raises ValueError."""
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    if not rows:
        raise ValueError("empty file")
    cols = []
    for h in rows[0]:
        name, _, typ = h.partition(":")
        base = typ.split("(")[0]
        if typ and base not in TYPES:
            raise ValueError(f"column {name}: unknown type {typ}")
        cols.append((name, typ or "?"))
    if len({c for c, _ in cols}) != len(cols):
        raise ValueError("duplicate column names")
    out = []
    for i, r in enumerate(rows[1:], 1):
        if len(r) != len(cols):
            raise ValueError(f"row {i}: {len(r)} fields, header has {len(cols)}")
        d = {}
        for (name, typ), v in zip(cols, r):
            base = typ.split("(")[0]
            if v == "":
                d[name] = None
            elif base in ("integer", "short"):
                d[name] = int(v)
            elif base == "real":
                d[name] = float(v)
            elif base == "logical":
                if v not in ("true", "false"):
                    raise ValueError(f"row {i} {name}: {v!r} is not true/false")
                d[name] = v == "true"
            else:
                d[name] = v
        out.append(d)
    return cols, out


def check_folder(folder):
    """Every problem that would break the builder, the rules or pricing (list of texts)."""
    probs, T, C = [], {}, {}
    for name in VERSIONED_TABLES + list(CONVERSION_TABLES):
        path = os.path.join(folder, name + ".csv")
        if not os.path.exists(path):
            if name not in CONVERSION_TABLES:
                probs.append(f"{name}.csv missing")
            continue
        try:
            C[name], T[name] = read_source(path)
        except (ValueError, UnicodeDecodeError) as e:
            probs.append(f"{name}.csv: {e}")
    if probs:
        return probs
    for name, key in KEYS.items():
        if name not in T:
            continue
        seen = set()
        for i, r in enumerate(T[name], 1):
            k = tuple(r.get(c) for c in key)
            if None in k:
                probs.append(f"{name} row {i}: empty key {key}")
            elif k in seen:
                probs.append(f"{name} row {i}: duplicate key {k}")
            seen.add(k)
    nums = {}  # parameter code -> {number: abbreviation}

    def source_numbers(table, p):
        return {r[f"{p}No"] & 0xFFFF: r[f"{p}Abbrev"] for r in T[table]}
    for code, (table, p) in SOURCES.items():
        nums[code] = source_numbers(table, p)
    parms = {r["ParmNo"]: r["ParmCode"] for r in T["RoomParms"]}
    if sorted(parms) != list(range(1, len(parms) + 1)):
        probs.append("RoomParms: ParmNo must run 1 .. number of rows")
    if parms.get(1) != "STY":
        probs.append("RoomParms: parameter 1 must be STY")
    if len(set(parms.values())) != len(parms):
        probs.append("RoomParms: duplicate ParmCode")
    for r in T["RmParmChoices"]:
        code = parms.get(r["ParmNo"])
        if code is None or code != r["ChoiceCode"]:
            probs.append(f"RmParmChoices {r['ParmNo']}/{r['ChoiceNo']}: ChoiceCode "
                         f"{r['ChoiceCode']} is not the code of parameter {r['ParmNo']}")
        nums.setdefault(r["ChoiceCode"], {})[r["ChoiceNo"]] = r["ChoiceAbbrev"]
    for code in parms.values():
        if not nums.get(code):
            probs.append(f"parameter {code} has no choices")
    styles = {r["StyleNo"] & 0xFFFF: r for r in T["CabStyles"]}
    target = {"StyleMask": "STY", "CatalogMask": "CAT", "BoxConstMask": "CBX",
              "SpecieMask": "SPC", "UpperDoorMask": "UPD", "DrawerFrontMask": "DRF",
              "CustUpDoorMask": "CUPD", "CustLoDoorMask": "CLOD", "CustShallowDFMask": "CDFS",
              "CustDeepDFMask": "CDFD"}

    def check_mask(where, value, code, allow_all=False):
        if value in (None, ""):
            return
        if allow_all and value.startswith("A"):
            return
        if set(value) - {"Y", "N"}:
            probs.append(f"{where}: mask {value!r} holds other letters than Y/N")
        top = max(nums[code]) if nums.get(code) else 0
        if len(value) > top:
            probs.append(f"{where}: mask of {len(value)} positions, {code} has {top} choices")

    for table, cols in C.items():
        for i, r in enumerate(T[table], 1):
            for col, _ in cols:
                if col in target:
                    code = target[col]
                    if table in ("CustomOutsideEdgeChoices", "CustomInsideEdgeChoices",
                                 "CustomStileWidthChoices", "CustomPanelChoices"):
                        continue
                    check_mask(f"{table} row {i} {col}", r[col], code, table == "Cabinets")
            if table in CUST_DETAIL_TABLES.values():
                check_mask(f"{table} row {i} DoorStyleMask", r["DoorStyleMask"], "CUPD")
                for col in ("DFStyleMask", "DFStyleMaskFA"):
                    if col in r:
                        check_mask(f"{table} row {i} {col}", r[col], "CDFS")
    for table in ("CabStyles", "CabBoxConstruction", "RmParmChoices", "CabMods"):
        for i, r in enumerate(T[table], 1):
            if not r.get("StyleMask") and not (table == "CabStyles"):
                probs.append(f"{table} row {i}: empty StyleMask")
    # options
    spc_abbr = set(nums["SPC"].values())
    sty_abbr = {r["StyleAbbrev"] for r in T["CabStyles"]}
    for i, r in enumerate(T["RmParmChoiceOptions"], 1):
        code = parms.get(r["ParmNo"])
        if r["ChoiceNo"] not in nums.get(code, {}):
            probs.append(f"RmParmChoiceOptions row {i}: no choice {code}/{r['ChoiceNo']}")
        assoc = parms.get(r["AssocParmNo"])
        if assoc is None:
            probs.append(f"RmParmChoiceOptions row {i}: unknown AssocParmNo")
            continue
        for col, v in r.items():
            if col.startswith("SPC-") and col[4:] not in spc_abbr:
                probs.append(f"RmParmChoiceOptions: {col} names no species")
            if col.startswith("STY-") and col[4:] not in sty_abbr:
                probs.append(f"RmParmChoiceOptions: {col} names no style")
            if col[:4] in ("SPC-", "STY-"):
                check_mask(f"RmParmChoiceOptions row {i} {col}", v, assoc)
    cdoor_abbr = set(nums["CUPD"].values()) | set(nums["CLOD"].values()) | \
        set(nums["CDFS"].values()) | set(nums["CDFD"].values())
    for i, r in enumerate(T["CustomDoorChoiceOptions"], 1):
        code, assoc = parms.get(r["ParmNo"]), parms.get(r["AssocParmNo"])
        if r["ChoiceNo"] not in nums.get(code, {}) or assoc is None:
            probs.append(f"CustomDoorChoiceOptions row {i}: unknown choice or AssocParmNo")
            continue
        if r["RelatedCode"] not in parms.values():
            probs.append(f"CustomDoorChoiceOptions row {i}: RelatedCode is no parameter code")
        for col, v in r.items():
            if col.startswith("DO-"):
                if col[3:] not in cdoor_abbr:
                    probs.append(f"CustomDoorChoiceOptions: {col} names no custom door")
                check_mask(f"CustomDoorChoiceOptions row {i} {col}", v, assoc)
    # cabinets, groups, classes, modifications
    groups = {r["GroupNo"]: r for r in T["CabGroups"]}
    classes = {r["ClassNo"]: r for r in T["CabClasses"]}
    mods = {}
    for r in T["CabMods"]:
        mods.setdefault(r["GroupNo"], {})[r["ModNo"]] = r
        if r["GroupNo"] not in groups:
            probs.append(f"CabMods {r['GroupNo']}/{r['ModNo']}: no such group")
        if not 1 <= r["ModNo"] <= 64:
            probs.append(f"CabMods {r['GroupNo']}/{r['ModNo']}: ModNo outside 1..64")
    for g, ms in mods.items():
        codes = {m["ModCode"] for m in ms.values()}
        for m in ms.values():
            where = f"CabMods {g}/{m['ModNo']}"
            if m["DependModNo"] and m["DependModNo"] not in ms:
                probs.append(f"{where}: DependModNo {m['DependModNo']} not in the group")
            for n in range(1, 4):
                if (m.get(f"ConflictModNo{n}") or 0) and m[f"ConflictModNo{n}"] not in ms:
                    probs.append(f"{where}: ConflictModNo{n} not in the group")
            for n in range(1, 16):
                c = m.get(f"ConflictModCode{n}")
                if c and c not in codes:
                    probs.append(f"{where}: ConflictModCode{n} {c} not in the group")
            if not 0 <= m["PriceType"] <= 29:
                probs.append(f"{where}: PriceType {m['PriceType']} outside 0..29")
    spc_cols = {c for c, _ in C["Cabinets"]}
    formula_cols = set()
    for s in styles.values():
        for col in (s.get("PriceType"), s.get("AccPriceType")):
            if col:
                formula_cols |= {col, "EU" + col}
                if col not in spc_cols:
                    probs.append(f"CabStyles {s['StyleAbbrev']}: Cabinets has no column {col}")
    for i, r in enumerate(T["Cabinets"], 1):
        where = f"Cabinets {r['PartName']}"
        if r["GroupNo"] not in groups:
            probs.append(f"{where}: group {r['GroupNo']} missing")
        cl = classes.get(r["ClassNo"])
        if cl is None:
            probs.append(f"{where}: class {r['ClassNo']} missing")
        elif cl.get("GroupNo") not in (None, r["GroupNo"]):
            probs.append(f"{where}: class {r['ClassNo']} belongs to group {cl['GroupNo']}")
        for col in formula_cols | {"PricingFormula"}:
            if (r.get(col) or "") not in FORMULAS:
                probs.append(f"{where}: unknown formula {r.get(col)!r} in {col}")
        for w, word in ((r["ModsMask1"] or 0, 0), (r["ModsMask2"] or 0, 32)):
            for bit in range(32):
                if (w & 0xFFFFFFFF) >> bit & 1 and bit + 1 + word not in mods.get(r["GroupNo"], {}):
                    probs.append(f"{where}: modification {bit + 1 + word} offered but not "
                                 f"in group {r['GroupNo']}")
        for col, _ in C["Cabinets"]:
            if col.split("-")[0] in ("PriceCol", "CBX", "SPC", "DRA") and r[col] is None:
                probs.append(f"{where}: price {col} is empty")
                break
    # style pictures and price columns a room can name
    pics = {r["ImageAbbrev"]: r for r in T["CabStyleDetail"]}
    for key, r in pics.items():
        rel = r["StyleImage"] or ""
        path = os.path.normpath(os.path.join(folder, rel))
        if rel.startswith("/") or ".." in rel.split("/") or "\\" in rel:
            probs.append(f"CabStyleDetail {key}: binary path {rel!r} leaves the folder")
        elif not os.path.isfile(path):
            probs.append(f"CabStyleDetail {key}: file {rel} missing")
        else:
            with open(path, "rb") as f:
                if f.read(8) != b"\x89PNG\r\n\x1a\n":
                    probs.append(f"CabStyleDetail {key}: {rel} is not a PNG")
    for s in styles.values():
        if s.get("ImageAbbrev") and s["ImageAbbrev"] not in pics:
            probs.append(f"CabStyles {s['StyleAbbrev']}: no picture {s['ImageAbbrev']}")
    for r in T["RmParmTranslate"]:
        if r["ParmType"] not in nums or r["GoodVal"] not in nums[r["ParmType"]].values():
            probs.append(f"RmParmTranslate {r['ParmType']}/{r['STY']}: {r['GoodVal']} is "
                         f"not a choice")
    for table in CONVERSION_TABLES:
        parts = {r["PartName"] for r in T["Cabinets"]}
        for r in T.get(table, []):
            if r["DVKPartName"] not in parts:
                probs.append(f"{table}: {r['DVKPartName']} is not a cabinet")
    probs += check_price_columns(T, nums, styles)
    return probs


def check_price_columns(T, nums, styles):
    """Every combination the choice rules allow names price columns that exist."""
    probs = []
    cab_cols = {k for k in T["Cabinets"][0]} if T["Cabinets"] else set()
    door_cols = {k for k in T["DoorDFPricing"][0]} if T["DoorDFPricing"] else set()
    cats = {r["CATNo"]: r for r in T["CatalogChoices"]}
    boxes = {r["CBXNo"]: r for r in T["CabBoxConstruction"]}
    species = {r["SPCNo"]: r for r in T["SpecieChoices"]}
    upd = {r["UPDNo"]: r for r in T["UpperDoorChoices"]}
    drf = {r["DRFNo"]: r for r in T["DrawerFrontChoices"]}
    ok = lambda m, n: m in (None, "") or (n <= len(m) and m[n - 1] == "Y")
    letter = lambda sp: BOX_LETTER.get(sp[0], sp[0])
    for sno, s in styles.items():
        if not s.get("StyleEnabledFA", s.get("StyleEnabled")) or s["StyleNo"] >= 65536:
            continue
        for cno, cat in cats.items():
            if not ok(s["CatalogMask"], cno):
                continue
            for bno, b in boxes.items():
                if not (ok(b["StyleMask"] or "N", sno) and ok(b["CatalogMask"], cno)):
                    continue
                cbx = b["CBXAbbrev"]
                if not s.get("PriceType"):
                    sty = s["StyleAbbrev"]
                    if sty != "XX" and sty.split("*")[0] not in door_cols:
                        probs.append(f"style {sty}: no DoorDFPricing column {sty.split('*')[0]}")
                    code = sty if "*" in sty or sty == "XX" else \
                        f"{sty}*{'V' if cbx == 'V1' else cbx}"
                    if f"PriceCol-{code}" not in cab_cols:
                        probs.append(f"style {sty} box {cbx}: no column PriceCol-{code}")
                    continue
                if cat["ExpandedParms"]:
                    combos = [(u, d, sp) for u in upd for d in drf for sp in species
                              if ok(upd[u]["StyleMask"], sno) and ok(drf[d]["StyleMask"], sno)
                              and ok(species[sp]["StyleMask"], sno)
                              and ok(species[sp]["CatalogMask"], cno)
                              and ok(species[sp]["UpperDoorMask"], u)
                              and ok(species[sp]["DrawerFrontMask"], d)
                              and ok(b["SpecieMask"], sp)]
                elif cat["CustomStyleParms"]:
                    combos = [(None, None, sp) for sp in species
                              if ok(species[sp]["StyleMask"], sno)
                              and ok(species[sp]["CatalogMask"], cno) and ok(b["SpecieMask"], sp)]
                    for _, _, sp in combos:
                        spa = species[sp]["SPCAbbrev"]
                        code = s["StyleAbbrev"] + (spa if spa in ("OWR", "OWP") else spa[0])
                        if code not in door_cols:
                            probs.append(f"style {s['StyleAbbrev']}: no DoorDFPricing column {code}")
                else:
                    combos = [(None, None, None)]
                for u, d, sp in combos:
                    spa = species[sp]["SPCAbbrev"] if sp else ""
                    if cat["ExpandedParms"]:
                        dodf = (s["StyleAbbrev"] + upd[u]["UPDAbbrev"][0] + drf[d]["DRFAbbrev"][0]
                                + (spa if spa in ("OWR", "OWP") else spa[0]))
                        if dodf not in door_cols:
                            probs.append(f"style {s['StyleAbbrev']} in {cat['CATAbbrev']}: no "
                                         f"DoorDFPricing column {dodf}")
                    elif not cat["CustomStyleParms"] and s["StyleAbbrev"] not in door_cols:
                        probs.append(f"style {s['StyleAbbrev']}: no DoorDFPricing column "
                                     f"{s['StyleAbbrev']}")
                    col = b["CBXPriceCol"] or cbx
                    col = "V" if col == "V1" else col
                    spc = spa or s.get("SpecieAbbrev_Price") or s.get("SpecieAbbrev") or \
                        s.get("SpecieColumn") or ""
                    if cat["CATAbbrev"] == "CUS":
                        name = f"CBX-{letter(spc)}*VRDN"
                        name = name if name in cab_cols else "CBX-VRDN"
                    elif b["EuroStyle"]:
                        name = f"CBX-*{col}" + ("-M" if s.get("SpecieColumn") == "MTL" else "")
                    else:
                        name = f"CBX-{letter(spc) if spc else ''}*{col}"
                    if name not in cab_cols:
                        probs.append(f"style {s['StyleAbbrev']} box {cbx} in "
                                     f"{cat['CATAbbrev']}: no column {name}")
                    spcol = (f"SPC-VRDN-{letter(spc)}" if cat["CATAbbrev"] == "CUS" and spc
                             else f"SPC-{spa or s.get('SpecieAbbrev_Price') or s.get('SpecieColumn')}")
                    if spcol not in cab_cols:
                        probs.append(f"style {s['StyleAbbrev']} in {cat['CATAbbrev']}: no "
                                     f"column {spcol}")
    for d in nums.get("DRA", {}).values():
        if f"DRA-{d}" not in cab_cols:
            probs.append(f"drawer box {d}: no column DRA-{d}")
    return sorted(set(probs))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                  "..", "data", "catalog"))
    ap.add_argument("--check", metavar="DIR", nargs="+",
                    help="only check source folders (see catalog_check)")
    args = ap.parse_args(argv)
    if args.check:
        bad = 0
        for d in args.check:
            problems = check_folder(d)
            for p in problems:
                print(f"{d}: {p}")
            bad += len(problems)
            print(f"{d}: {'OK' if not problems else str(len(problems)) + ' problem(s)'}")
        return 1 if bad else 0
    out = os.path.normpath(args.out)
    for v, *_ in VERSIONS:
        write_version(Book(v), os.path.join(out, v))
    write_versions_list(out)
    print(f"wrote {', '.join(v for v, *_ in VERSIONS)} into {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
