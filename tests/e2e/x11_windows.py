"""Closes a top-level window the way a window manager's close button does (a
WM_DELETE_WINDOW message), for sessions that run no window manager. libX11 through
ctypes, so the tests need nothing beyond the X libraries the app uses."""

import ctypes
import ctypes.util
import os

_Window = ctypes.c_ulong
_Atom = ctypes.c_ulong
_CLIENT_MESSAGE = 33
_NO_EVENT_MASK = 0


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", _Window), ("message_type", _Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _library():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = _Window
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = _Atom
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
                               ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint)]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, _Window, _Atom, ctypes.c_long, ctypes.c_long,
                                       ctypes.c_int, _Atom, ctypes.POINTER(_Atom), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_void_p)]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    return x11


def _title(x11, display, window, name_atom, utf8_atom):
    actual_type, actual_format = _Atom(), ctypes.c_int()
    count, remaining, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x11.XGetWindowProperty(display, window, name_atom, 0, 1024, 0, utf8_atom, ctypes.byref(actual_type),
                              ctypes.byref(actual_format), ctypes.byref(count), ctypes.byref(remaining),
                              ctypes.byref(data)) != 0 or not data.value:
        return None
    try:
        return ctypes.string_at(data.value, count.value).decode("utf-8", "replace")
    finally:
        x11.XFree(data)


def close_window(title, display_name=None):
    """Asks every top-level window titled `title` to close; returns how many were asked."""
    x11 = _library()
    display = x11.XOpenDisplay((display_name or os.environ["DISPLAY"]).encode())
    if not display:
        raise RuntimeError("cannot open the X display")
    try:
        atom = lambda name: x11.XInternAtom(display, name, 0)  # noqa: E731
        name_atom, utf8_atom = atom(b"_NET_WM_NAME"), atom(b"UTF8_STRING")
        protocols, delete = atom(b"WM_PROTOCOLS"), atom(b"WM_DELETE_WINDOW")
        root, parent = _Window(), _Window()
        windows, count = ctypes.POINTER(_Window)(), ctypes.c_uint()
        x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                       ctypes.byref(windows), ctypes.byref(count))
        asked = 0
        try:
            for index in range(count.value):
                window = windows[index]
                # Qt follows a window's own title with the application's name.
                shown = _title(x11, display, window, name_atom, utf8_atom)
                if shown != title and not (shown or "").startswith(title + " \u2014 "):
                    continue
                event = _Event()
                event.client.type = _CLIENT_MESSAGE
                event.client.window = window
                event.client.message_type = protocols
                event.client.format = 32
                event.client.data[0] = delete
                x11.XSendEvent(display, window, 0, _NO_EVENT_MASK, ctypes.byref(event))
                asked += 1
        finally:
            if windows:
                x11.XFree(windows)
        x11.XFlush(display)
        return asked
    finally:
        x11.XCloseDisplay(display)
