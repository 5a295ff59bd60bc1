# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of an X display read straight from the server through libX11.

The end-to-end tests look at the screen many times a second while they wait; starting ImageMagick's import
for each look cost four times the processor time of asking the server for the pixels in-process, and on
a busy machine that time is taken from the program under test.
"""

import ctypes

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
LSB_FIRST = 0


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the colour masks.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _library():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
    for name in ("XDisplayWidth", "XDisplayHeight"):
        getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XGetImage.restype = ctypes.POINTER(_XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    return x11


class Screen:
    """One connection to the display named `name` (":5"); `grab()` returns the whole screen as
    (width, height, bytes per row, blue-green-red-unused bytes)."""

    def __init__(self, name):
        self._x11 = _library()
        self._display = self._x11.XOpenDisplay(name.encode())
        if not self._display:
            raise OSError(f"cannot open the X display {name}")
        screen = self._x11.XDefaultScreen(self._display)
        self._root = self._x11.XDefaultRootWindow(self._display)
        self.width = self._x11.XDisplayWidth(self._display, screen)
        self.height = self._x11.XDisplayHeight(self._display, screen)

    def grab(self):
        image = self._x11.XGetImage(self._display, self._root, 0, 0, self.width, self.height, ALL_PLANES, Z_PIXMAP)
        if not image:
            raise OSError("the X server gave no picture of the screen")
        try:
            found = image.contents
            # A 24-bit Xvfb screen on this machine: four bytes a pixel, blue first.
            if (found.bits_per_pixel, found.byte_order, found.red_mask, found.blue_mask) != (32, LSB_FIRST,
                                                                                          0xFF0000, 0xFF):
                raise OSError(f"an X picture of {found.bits_per_pixel} bits a pixel in an unexpected layout")
            return found.width, found.height, found.bytes_per_line, ctypes.string_at(
                found.data, found.bytes_per_line * found.height)
        finally:
            self._x11.XDestroyImage(image)

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None
