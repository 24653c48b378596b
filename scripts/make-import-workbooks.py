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
        ["Vadu", 2, 1, 10, "IONESCU ȚICU", "6010101123457", "1", None, "CI", "AB", "1"],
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
])

# identification: locality, type, volume, position, street, number, block, staircase, floor, flat
write("identificare.xls", [
    ("Pozitii", [
        ["Localitate", "Tip", "Vol", "Poz", "Strada", "Nr", "Bl", "Sc", "Et", "Ap"],
        ["Vadu", 1, 7, 5, "Noua", "1", "", "", "", ""],
        ["Ştefăneşti", 1, 3, 4, "Lunca", "2", "B1", "A", "2", "7"],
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
