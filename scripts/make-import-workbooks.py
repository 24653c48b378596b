#!/usr/bin/python3
"""Writes the small .xls workbooks the import tests read (tests/administration/xls/).

Needs the Debian package python3-xlwt. Run from the repository root:
    /usr/bin/python3 scripts/make-import-workbooks.py
"""
import datetime
import os

import xlwt

OUT = os.path.join(os.path.dirname(__file__), "..", "tests", "administration", "xls")


def write(name, sheets):
    book = xlwt.Workbook(encoding="utf-8")
    date_style = xlwt.easyxf(num_format_str="DD/MM/YYYY")
    for sheet_name, rows in sheets:
        sheet = book.add_sheet(sheet_name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value is None:
                    continue
                if isinstance(value, datetime.date):
                    sheet.write(r, c, value, date_style)
                else:
                    sheet.write(r, c, value)
    book.save(os.path.join(OUT, name))


os.makedirs(OUT, exist_ok=True)

# members: locality, type, volume, position, name, CNP, kinship, remarks, document type, series, number
write("membri.xls", [
    ("Membri", [
        ["Localitate", "Tip", "Vol", "Poz", "Nume", "CNP", "Rudenie", "Mentiuni", "Tip act", "Serie", "Nr"],
        ["vadu", 1, 7, 5, "POPESCU ȘTEFAN", "1850101123451", "2", "nou", "CI", "XZ", "123456"],
        ["Vadu", 2, 1, 10, "IONESCU ȚICU", "6010101123457", "2", None, "CI", "AB", "1"],
        ["Vadu", 1, 9, 99, "FARA POZITIE", "123", "1", None, "", "", ""],
    ]),
    ("Goala", []),
])

# area use: locality, type, volume, position, owned area m2, used area m2, remarks
write("suprafete.xls", [
    ("Suprafete", [
        ["Localitate", "Tip", "Vol", "Poz", "Proprietate", "Utilizata", "Mentiuni"],
        ["Vadu", 1, 7, 5, 10500, 0, "arabil"],
        ["Vadu", 2, 1, 10, 2000, 3000, None],
    ]),
    # the same positions again, other values: a second import replaces the first
    ("Suprafete 2", [
        ["Localitate", "Tip", "Vol", "Poz", "Proprietate", "Utilizata", "Mentiuni"],
        ["Vadu", 1, 7, 5, 12000, 400, "a doua"],
        ["Vadu", 2, 1, 10, 2500, None, "a doua"],
    ]),
])

# identification: locality, type, volume, position, street, number, block, staircase, floor, flat,
# then the permanent domicile: county, locality, street, number, block, staircase, floor, flat, SIRUTA
write("identificare.xls", [
    ("Pozitii", [
        ["Localitate", "Tip", "Vol", "Poz", "Strada", "Nr", "Bl", "Sc", "Et", "Ap"],
        ["Vadu", 1, 7, 5, "Noua", "1", "", "", "", "",
         "Braila", "Braila", "Calarasilor", "12", "C3", "B", "4", "21", "42691"],
        ["Ştefăneşti", 1, 3, 4, "Lunca", "2", "B1", "A", "2", "7",
         "Iasi", "Iasi", "Păcurari", "9", "", "", "", "", "95060"],
    ]),
])

# members whose cells the register cannot take: numbers that are not plain whole numbers
# (position, volume, type), texts with characters it cannot hold; the last row is sound. All are
# spouses ("2"): the household they name has its head
write("membri-gresite.xls", [
    ("Membri", [
        ["Localitate", "Tip", "Vol", "Poz", "Nume", "CNP", "Rudenie", "Mentiuni", "Tip act", "Serie", "Nr"],
        ["Vadu", 1, 7, "17 bis", "POZITIE BIS", "", "2", None, "", "", ""],
        ["Vadu", 1, 1e20, 5, "VOLUM MARE", "", "2", None, "", "", ""],
        ["Vadu", 1, 7, 3.7, "POZITIE ZECIMALA", "", "2", None, "", "", ""],
        ["Vadu", "PJ", 7, 5, "TIP LITERE", "", "2", None, "", "", ""],
        ["Vadu", 1, -7, 5, "VOLUM NEGATIV", "", "2", None, "", "", ""],
        ["Vadu", 1, 7, 5, "IVAN Иван", "", "2", None, "", "", ""],
        ["Vadu", 1, 7, 5, "ION\tPOP", "", "2", None, "", "", ""],
        ["Vadu", 1, 7, 5, "ION\nPOP", "", "2", None, "", "", ""],
        ["Vadu", 1, 7, 5, "ION POP", "", "2", None, "CI", "X\x07", ""],
        ["Vadu", 1, 7, 5, "RAND BUN", "", "2", "doua\nrânduri", "", "", ""],
    ]),
])

# area use whose areas are not whole square metres in range; the last row is sound
write("suprafete-gresite.xls", [
    ("Suprafete", [
        ["Localitate", "Tip", "Vol", "Poz", "Proprietate", "Utilizata", "Mentiuni"],
        ["Vadu", 1, 7, 5, 3.7, None, None],
        ["Vadu", 1, 7, 5, -1, None, None],
        ["Vadu", 1, 7, 5, None, 1e20, None],
        ["Vadu", 1, 7, 5, "10 mp", None, None],
        ["Vadu", 1, 7, 5, 100000000000, None, None],
        ["Vadu", 1, 7, 5, 99999999999, None, "cea mai mare"],
    ]),
])

# cell texts: integers, decimals, dates, blanks inside the used range
write("celule.xls", [
    ("Foaie1", [
        ["a", 12, 2.5],
        [None, -3.25, datetime.date(2012, 3, 4)],
        ["x", None, None],
        [None, None, None, None],
        ["z", 1, 7],
    ]),
])

# a worksheet with data down to row 1500
write("lung.xls", [("Lung", [[i + 1, "r%d" % (i + 1)] for i in range(1500)])])

# more than the import takes: a cell of 10,000 characters (FreeXL reads no text beyond about 16,000),
# and a worksheet of 9,000 cells of 1,000 characters (9,000,000 in all); one repeated text each, so
# the files stay small
write("celula-lunga.xls", [
    ("Membri", [
        ["Localitate", "Tip", "Vol", "Poz", "Nume"],
        ["Vadu", 1, 7, 5, "POPESCU"],
        ["Vadu", 1, 7, 6, "x" * 10000],
    ]),
])
write("mare.xls", [("Mare", [["m" * 1000] * 9 for i in range(1000)])])

# texts holding a zero character (FreeXL cuts them there): a small worksheet, and one past the small
# stream whose long text of two-byte characters goes on in CONTINUE records
write("zero.xls", [
    ("Mica", [["ION\x00POP", "Şanţ\x00ul"]]),
    ("Mare", [["r%d" % i, "x"] for i in range(400)] + [["ION\x00POP", "Şanţ\x00ul" + "ă" * 4050]]),
])
