"""Decodes every frame of an animation with a decoder that Orrery did not write and compares each
with a PNG, decoded by Pillow: frame N must be exactly PNG N.

    animation_frames.py pillow|ffmpeg ANIMATION PNG...   exit 0 if every frame is its PNG
    animation_frames.py timing ANIMATION                 prints the loop count and each delay

Pillow composes GIF frames; ffmpeg composes GIF and APNG frames. (Pillow 9.4 draws a palette
APNG's transparent pixels of a frame over the one before as opaque, so its APNG frames are not
read here; its reading of the timing is.)
"""
import subprocess
import sys

from PIL import Image


def pillow_frames(path):
    image = Image.open(path)
    for index in range(image.n_frames):
        image.seek(index)
        yield image.convert("RGB").tobytes()


def ffmpeg_frames(path, size):
    # Every frame as decoded, none dropped or repeated to keep a frame rate.
    pixels = subprocess.run(
        ["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-fps_mode", "passthrough",
         "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
        check=True, capture_output=True).stdout
    for start in range(0, len(pixels), size):
        yield pixels[start:start + size]


def main():
    decoder, path = sys.argv[1], sys.argv[2]
    if decoder == "timing":
        image = Image.open(path)
        delays = []
        for index in range(image.n_frames):
            image.seek(index)
            delays.append(str(int(image.info["duration"])))
        print("loop", image.info.get("loop", "none"), "delays", " ".join(delays))
        return 0
    pngs = sys.argv[3:]
    if not pngs:
        print(f"{path}: no PNG to compare its frames with")
        return 1
    wanted = [Image.open(png).convert("RGB") for png in pngs]
    size = len(wanted[0].tobytes())
    frames = list(pillow_frames(path) if decoder == "pillow" else ffmpeg_frames(path, size))
    if len(frames) != len(wanted):
        print(f"{path}: {len(frames)} frames decoded by {decoder}, not {len(wanted)}")
        return 1
    for frame, png, image in zip(frames, pngs, wanted):
        if frame != image.tobytes():
            print(f"{path}: the frame of {png} decoded by {decoder} is not that PNG")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
