"""Writes the game's resources/ folder: pictures, sheets, the tile map, fonts and sounds.

Usage: main.py --out RESOURCES_DIR
The output depends only on these sources and the Debian packages of
assets/packages.txt, so running it twice gives the same files.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import flags  # noqa: E402
import manifest  # noqa: E402
import pictures  # noqa: E402
import sheets  # noqa: E402
import sounds  # noqa: E402
import svg  # noqa: E402

FLAG_W, FLAG_H = 85, 64  # 40 x 30 points
LIBERATION_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
SYMBOLA = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"


def render_picture(name, out_dir):
    with tempfile.TemporaryDirectory() as work:
        document = pictures.PICTURES[name]()
        if name.endswith(".jpg"):
            png = os.path.join(work, "picture.png")
            svg.render(document, png, work)
            to_jpeg(png, os.path.join(out_dir, name))
        else:
            svg.render(document, os.path.join(out_dir, name), work)
    return name


def to_jpeg(png, jpg):
    with open(jpg, "wb") as out:
        pnm = subprocess.run(["pngtopnm", "-mix", "-background=#000000", png], check=True, capture_output=True).stdout
        out.write(subprocess.run(["pnmtojpeg", "-quality=90", "-optimize"], input=pnm, check=True, capture_output=True).stdout)


def write_board(out_dir):
    with tempfile.TemporaryDirectory() as work:
        svg.render(board.board_svg(), os.path.join(out_dir, "borad-2.png"), work)
        tileset, columns, w, h = board.tileset_svg()
        svg.render(tileset, os.path.join(out_dir, board.TILESET_IMAGE), work)
    with open(os.path.join(out_dir, "NewTileMap_64.tmx"), "w", encoding="utf-8") as f:
        f.write(board.tmx_text(columns, w, h))


def write_sheet(out_dir, frames, sources, columns, texture, plist):
    places, size = sheets.pack(frames, columns)
    with tempfile.TemporaryDirectory() as work:
        svg.render(sheets.sheet_svg(places, size, sources), os.path.join(out_dir, texture), work, size_px=size)
    with open(os.path.join(out_dir, plist), "w", encoding="utf-8") as f:
        f.write(sheets.plist_text(places, size, texture))


def write_flags(out_dir):
    with tempfile.TemporaryDirectory() as work:
        sources, frames = {}, []
        for n, (_, code) in enumerate(flags.COUNTRIES, start=1):
            name = f"{n}.png"
            png = os.path.join(work, name)
            subprocess.run(["rsvg-convert", "-w", str(FLAG_W), "-h", str(FLAG_H), "-o", png,
                            os.path.join(flags.FLAG_DIR, code + ".svg")], check=True)
            sources[name] = png
            frames.append((name, FLAG_W, FLAG_H))
        write_sheet(out_dir, frames, sources, 15, "country_flags.png", "country_flags.plist")


def write_spinner(out_dir):
    with tempfile.TemporaryDirectory() as work:
        sources, frames = {}, []
        size = svg.px(sheets.SPINNER)
        for step in range(12):
            name = f"working{step + 1}.png"
            png = os.path.join(work, name)
            svg.render(sheets.spinner_frame(step), png, work)
            sources[name] = png
            frames.append((name, size, size))
        shutil.copyfile(sources["working1.png"], os.path.join(out_dir, "working1.png"))
        write_sheet(out_dir, frames, sources, 4, "working.png", "working.plist")


def write_sounds(out_dir):
    with tempfile.TemporaryDirectory() as work:
        for name, wav in sounds.build(work).items():
            sounds.encode(wav, os.path.join(out_dir, name))


def write_fonts(out_dir):
    os.makedirs(os.path.join(out_dir, "fonts"), exist_ok=True)
    shutil.copyfile(LIBERATION_BOLD, os.path.join(out_dir, "fonts", "Arial Bold.ttf"))
    shutil.copyfile(SYMBOLA, os.path.join(out_dir, "fonts", "Symbola.ttf"))


def clear(out_dir):
    """Removes generated files but keeps the hand-written notes of the folder."""
    keep = {"LICENSES.md"}
    if not os.path.isdir(out_dir):
        os.makedirs(out_dir)
        return
    for entry in os.listdir(out_dir):
        if entry in keep:
            continue
        path_ = os.path.join(out_dir, entry)
        shutil.rmtree(path_) if os.path.isdir(path_) else os.remove(path_)


def check_complete(out_dir):
    missing = [name for name in manifest.ALL if not os.path.isfile(os.path.join(out_dir, name))]
    if missing:
        sys.exit("generator left out: " + ", ".join(missing))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out_dir = os.path.abspath(args.out)
    clear(out_dir)
    jobs = [lambda: write_board(out_dir), lambda: write_flags(out_dir), lambda: write_spinner(out_dir),
            lambda: write_sounds(out_dir), lambda: write_fonts(out_dir)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        futures = [pool.submit(render_picture, name, out_dir) for name in sorted(pictures.PICTURES)]
        futures += [pool.submit(job) for job in jobs]
        for future in futures:
            future.result()
    check_complete(out_dir)
    print(f"wrote {len(os.listdir(out_dir))} entries to {out_dir}")


if __name__ == "__main__":
    main()
