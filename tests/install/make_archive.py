"""Writes the consumer test's archive with Python's zipfile, and beside it
what the consumer must show and extract: expected/list.txt and the files.

  make_archive.py FOLDER
"""
import os
import sys
import zipfile

ENTRIES = [  # path, method, bytes
    ("readme.txt", zipfile.ZIP_DEFLATED, b"Tarnwick consignment list\n" * 200),
    ("data/", zipfile.ZIP_STORED, b""),
    ("data/weights.bin", zipfile.ZIP_STORED, bytes(range(256)) * 4),
    ("data/routes/北京.txt", zipfile.ZIP_BZIP2, "北京 → 上海, 1200 kg\n".encode() * 50),
]

folder = sys.argv[1]
expected = os.path.join(folder, "expected")
os.makedirs(expected, exist_ok=True)
with zipfile.ZipFile(os.path.join(folder, "package.zip"), "w") as archive, \
        open(os.path.join(expected, "list.txt"), "w", encoding="utf-8", newline="\n") as listing:
    for path, method, data in ENTRIES:
        if path.endswith("/"):
            archive.mkdir(path)
        else:
            archive.writestr(zipfile.ZipInfo(path, (2026, 12, 11, 12, 0, 0)), data, compress_type=method)
        listing.write(f"{path} {len(data)}\n")
        if not path.endswith("/"):
            os.makedirs(os.path.dirname(os.path.join(expected, path)), exist_ok=True)
            with open(os.path.join(expected, path), "wb") as f:
                f.write(data)
    listing.write(f"extracted {len(ENTRIES)}\n")
