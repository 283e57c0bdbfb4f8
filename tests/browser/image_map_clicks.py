"""Opens the image map pages the program saves in headless Chromium, clicks the picture with
the mouse pointer and checks where the browser goes, and checks that at every point tried the
editor picks the very area the browser hits. The HTML5 map and the Responsive SVG, the latter at
several widths, are clicked at each area's middle, and the SVG's links are reached with Tab.

Usage: image_map_clicks.py WRITE_MAP_PAGE PICK_POINTS
"""

import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
from pathlib import Path

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
CHROMIUM_ARGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
]

WIDTH, HEIGHT = 200, 150
MAP_NAME = "picture"
AREAS = [
    ("poly", "10,10,90,10,50,60", "roof.html", "_SELF", "Roof"),
    ("rect", "180,70,110,20", "door.html", "", "Door"),  # drawn from the lower-right corner
    ("circ", "60,110,30", "sun.html", "_SELF", "Sun"),
]
# Inside the triangle's bounding box but left of its slanted edge, and in no other area.
OUTSIDE = (20, 50)
INSIDE = {"roof.html": (50, 25), "door.html": (150, 50), "sun.html": (70, 115)}

# Areas of every kind lying over one another, where the first in list order wins.
OVERLAP_WIDTH, OVERLAP_HEIGHT = 240, 180
OVERLAP_AREAS = [
    ("star", "poly", "50,10,74,84,11,38,89,38,26,84"),  # its edges cross; the middle is wound round twice
    ("box", "rect", "130,120,70,60"),  # written from the lower-right corner to the upper-left
    ("ring", "circle", "150,130,30"),
    ("arch", "poly", "140,10,230,10,230,110,200,110,200,40,170,40,170,110,140,110"),  # a notch cut from below
    ("hourglass", "poly", "10,120,50,120,10,160,50,160"),  # its edges cross at (30, 140)
]
# What the point is, where, and the area the browser follows there (None: the bare picture).
# The circle's rim is tried only where it meets the axes: elsewhere the browser's curve is an
# approximation.
OVERLAP_POINTS = [
    ("inside the star's top arm", (50, 20), "star"),
    ("in the star's middle, wound round twice", (50, 50), None),
    ("on an edge between the star's middle and an arm", (62, 47), "star"),
    ("on the star's top vertex", (50, 10), "star"),
    ("on the top edge of the star's left arm", (20, 38), "star"),
    ("just above the star's left arm", (20, 37), None),
    ("just above the star's top vertex", (50, 9), None),
    ("in the star's lower arm and the box", (71, 78), "star"),
    ("on the star's lower vertex, in the box", (74, 84), "star"),
    ("just right of the star's lower vertex, in the box", (75, 84), "box"),
    ("inside the box", (100, 90), "box"),
    ("on the box's first corner, also in the ring", (130, 120), "box"),
    ("on the box's upper-left corner", (70, 60), "box"),
    ("on the box's upper-right corner", (130, 60), "box"),
    ("on the box's lower-left corner", (70, 120), "box"),
    ("on the box's top edge", (100, 60), "box"),
    ("on the box's right edge", (130, 90), "box"),
    ("on the box's bottom edge", (100, 120), "box"),
    ("on the box's left edge", (70, 100), "box"),
    ("just above the box", (100, 59), None),
    ("just right of the box", (131, 90), None),
    ("just below the box", (100, 121), None),
    ("just left of the box", (69, 100), None),
    ("in the box and the ring", (125, 115), "box"),
    ("inside the ring", (160, 140), "ring"),
    ("on the ring's rim right of its centre", (180, 130), "ring"),
    ("on the ring's rim below its centre", (150, 160), "ring"),
    ("just right of the ring", (181, 130), None),
    ("just below the ring", (150, 161), None),
    ("in the ring and the arch's left leg", (150, 105), "ring"),
    ("inside the arch", (185, 25), "arch"),
    ("in the arch's notch", (185, 80), None),
    ("on the arch's inner corner", (200, 40), "arch"),
    ("on the arch's other inner corner", (170, 40), "arch"),
    ("on the arch's upper-right corner", (230, 10), "arch"),
    ("on the foot of the arch's right leg", (230, 110), "arch"),
    ("on the top edge of the notch", (185, 40), "arch"),
    ("on the notch's left side", (170, 80), "arch"),
    ("on the notch's right side", (200, 80), "arch"),
    ("on the arch's right edge", (230, 60), "arch"),
    ("on the bottom edge of the arch's right leg", (215, 110), "arch"),
    ("just inside the notch below its top", (185, 41), None),
    ("just inside the notch right of its left side", (171, 80), None),
    ("just inside the notch left of its right side", (199, 80), None),
    ("just right of the arch", (231, 60), None),
    ("just below the arch's right leg", (215, 111), None),
    ("just above the arch's upper-right corner", (230, 9), None),
    ("inside the hourglass's upper half", (30, 125), "hourglass"),
    ("inside the hourglass's lower half", (30, 155), "hourglass"),
    ("just above the hourglass's waist", (30, 139), "hourglass"),
    ("on the point where the hourglass's edges cross", (30, 140), None),
    ("just left of the hourglass's waist", (25, 140), None),
    ("on the hourglass's top edge", (30, 120), "hourglass"),
    ("on the hourglass's lower-left vertex", (10, 160), "hourglass"),
    ("just above the hourglass", (30, 119), None),
    ("just left of the hourglass's slanted edge", (14, 125), None),
]
# These are clicked with the pointer as well.
CLICKED = {(125, 115), (150, 105), (50, 50)}

# The HTML5 map and the Responsive SVG also have an area that links nowhere, clear of the others.
LINKED_AND_NOT = [*AREAS, ("rect", "180,135,130,95", "", "_SELF", "Bench")]
# The SVG's container, as a share of the picture's width: smaller, the same and larger.
SVG_SCALES = (0.5, 1.0, 1.73)
TAB = "\ue004"

ELEMENT_KEY = "element-6066-11e4-a52e-4f735466cecf"
# Local calls only: a proxy from the environment must not see them.
OPENER = urllib.request.build_opener(urllib.request.ProxyHandler({}))


class WebDriver:
    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = ""

    def call(self, method, path, body=None, timeout=30):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with OPENER.open(request, timeout=timeout) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{method} {path}: {error.read().decode(errors='replace')}") from None

    def ready(self):
        try:
            return self.call("GET", "/status", timeout=2)["ready"]
        except (OSError, RuntimeError):
            return False

    def start_session(self, debugger_port):
        # Attached by address: chromedriver would otherwise look the browser up as "localhost",
        # which a minimal system without /etc/hosts cannot resolve.
        options = {"debuggerAddress": f"127.0.0.1:{debugger_port}"}
        capabilities = {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": options}}
        self.session = self.call("POST", "/session", {"capabilities": capabilities}, timeout=60)["sessionId"]

    def end_session(self):
        if self.session:
            self.call("DELETE", f"/session/{self.session}", timeout=15)
            self.session = ""

    def on_page(self, method, path, body=None):
        return self.call(method, f"/session/{self.session}{path}", body)

    def url(self):
        return self.on_page("GET", "/url")

    def script(self, source, args=()):
        return self.on_page("POST", "/execute/sync", {"script": source, "args": list(args)})

    def picture_origin(self, width=WIDTH, height=HEIGHT):
        element = self.on_page("POST", "/element", {"using": "css selector", "value": "img"})[ELEMENT_KEY]
        rect = self.on_page("GET", f"/element/{element}/rect")
        if (rect["width"], rect["height"]) != (width, height):
            raise RuntimeError(f"the picture shows as {rect['width']} x {rect['height']}, not as loaded")
        return rect["x"], rect["y"]

    def element_rect(self, selector):
        element = self.on_page("POST", "/element", {"using": "css selector", "value": selector})[ELEMENT_KEY]
        return self.on_page("GET", f"/element/{element}/rect")

    def press(self, key):
        keyboard = {"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}
        self.on_page("POST", "/actions", {"actions": [keyboard]})

    def click_at(self, x, y):
        mouse = {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "duration": 0, "origin": "viewport", "x": round(x), "y": round(y)},
            {"type": "pointerDown", "button": 0},
            {"type": "pointerUp", "button": 0},
        ]}
        self.on_page("POST", "/actions", {"actions": [mouse]})


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for_url(driver, expected, seconds=10):
    deadline = time.monotonic() + seconds
    url = driver.url()
    while url != expected and time.monotonic() < deadline:
        time.sleep(0.05)
        url = driver.url()
    return url


def write_code(writer, folder, name, width, height, areas, format_="classic"):
    """Writes the picture and the HTML the program gives for it, and a page for each link to
    go to; answers the HTML's file."""
    code = folder / f"{name}.html"
    command = [writer, "--format", format_, str(code), str(folder / f"{name}.png"), str(width), str(height),
               MAP_NAME]
    for area in areas:
        command.extend(area)
    subprocess.run(command, check=True, timeout=30)
    for _, _, href, _, _ in areas:
        if href:
            (folder / href).write_text(f"<p>{href}</p>\n")
    return code


def write_page(writer, folder, name, width, height, areas):
    """The Classic HTML, opened as it is."""
    return write_code(writer, folder, name, width, height, areas).as_uri()


def set_in_page(folder, name, code, width=None):
    """The code in a page with a doctype, as the formats beside Classic are meant for, in a block
    of the given width in pixels."""
    block = b"<div>" if width is None else f'<div style="width: {width}px">'.encode()
    page = folder / f"{name}.html"
    page.write_bytes(b'<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>Map</title></head>\n'
                     b"<body>\n" + block + b"\n" + code + b"</div>\n</body></html>\n")
    return page.as_uri()


def middle(shape, coords):
    """The centre of a circle, else of the shape's bounding box."""
    numbers = [int(n) for n in coords.split(",")]
    if shape.startswith("circ"):
        return numbers[0], numbers[1]
    xs, ys = numbers[0::2], numbers[1::2]
    return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2


def went_to(driver, folder, page, href):
    """Where a click just made should have gone, and what went wrong if it did not go there."""
    if not href:
        time.sleep(1)
        url = driver.url()
        return None if url == page else f"went to {url}, though the area links nowhere"
    expected = (folder / href).as_uri()
    url = wait_for_url(driver, expected)
    return None if url == expected else f"went to {url}, not to {href}"


def picked(picker, areas, points):
    """The index of the area the editor picks at each point, -1 for none."""
    command = [picker]
    for shape, coords, *_ in areas:
        command.extend((shape, coords))
    text = "".join(f"{x} {y}\n" for x, y in points)
    answers = subprocess.run(command, input=text, capture_output=True, text=True, check=True, timeout=30).stdout.split()
    if len(answers) != len(points):
        raise RuntimeError(f"pick_points answered {len(answers)} of {len(points)} points")
    return [int(answer) for answer in answers]


def hit_areas(driver, left, top, points):
    """The index among the page's areas of the area the browser finds at each point, -1 for the
    picture itself, or the tag name of whatever else is there."""
    return driver.script(
        "const [left, top, points] = arguments;"
        "const areas = [...document.querySelectorAll('area')];"
        "return points.map(([x, y]) => {"
        "  const hit = document.elementFromPoint(left + x, top + y);"
        "  if (hit && hit.tagName === 'AREA') return areas.indexOf(hit);"
        "  return hit && hit.tagName === 'IMG' ? -1 : String(hit && hit.tagName);"
        "});", [left, top, [list(point) for point in points]])


def run_checks(driver, folder, page, writer, picker):
    failures = []
    hrefs = [href for _, _, href, _, _ in AREAS]
    clicked = [OUTSIDE, *INSIDE.values()]
    wanted = [-1, *(hrefs.index(href) for href in INSIDE)]
    for point, want, editor in zip(clicked, wanted, picked(picker, AREAS, clicked)):
        if editor != want:
            where = "stays on the page" if want == -1 else f"goes to {hrefs[want]}"
            failures.append(f"at {point} the editor picks area {editor}, where the browser {where}")

    # A click that lands on the picture but in no area stays on the page.
    driver.on_page("POST", "/url", {"url": page})
    left, top = driver.picture_origin()
    driver.script("window.clicked = [];"
                  "document.addEventListener('click', e => window.clicked.push(e.target.tagName));")
    driver.click_at(left + OUTSIDE[0], top + OUTSIDE[1])
    time.sleep(1)
    url = driver.url()
    if url != page:
        failures.append(f"a click at {OUTSIDE} outside every area went to {url}")
    elif driver.script("return window.clicked;") != ["IMG"]:
        failures.append(f"the click at {OUTSIDE} did not reach the picture")

    for href, (x, y) in INSIDE.items():
        if driver.url() != page:
            driver.on_page("POST", "/url", {"url": page})
            left, top = driver.picture_origin()
        driver.click_at(left + x, top + y)
        expected = (folder / href).as_uri()
        url = wait_for_url(driver, expected)
        if url != expected:
            failures.append(f"a click at {(x, y)} went to {url}, not to {href}")

    failures += check_overlaps(driver, folder, writer, picker)
    failures += check_html5(driver, folder, writer)
    failures += check_svg(driver, folder, writer)
    failures += check_svg_overlaps(driver, folder, writer)
    return failures


def check_html5(driver, folder, writer):
    failures = []
    code = write_code(writer, folder, "html5-code", WIDTH, HEIGHT, LINKED_AND_NOT, "html5")
    page = set_in_page(folder, "html5", code.read_bytes())
    for shape, coords, href, _, name in LINKED_AND_NOT:
        driver.on_page("POST", "/url", {"url": page})
        left, top = driver.picture_origin()
        x, y = middle(shape, coords)
        driver.click_at(left + x, top + y)
        fault = went_to(driver, folder, page, href)
        if fault:
            failures.append(f"HTML5: a click in the middle of the {name} {(x, y)} {fault}")
    return failures


def check_svg(driver, folder, writer):
    """The SVG fills its block at any width; a click lands on the area drawn there, and Tab
    reaches the links in the order of the list."""
    failures = []
    code = write_code(writer, folder, "svg-code", WIDTH, HEIGHT, LINKED_AND_NOT, "svg").read_bytes()
    linked = [href for _, _, href, _, _ in LINKED_AND_NOT if href]
    for scale in SVG_SCALES:
        width = round(WIDTH * scale)
        page = set_in_page(folder, f"svg-{width}", code, width)
        driver.on_page("POST", "/url", {"url": page})
        shown = driver.element_rect("svg")
        if abs(shown["width"] - width) > 0.5 or abs(shown["height"] - width * HEIGHT / WIDTH) > 0.5:
            failures.append(f"SVG in a block {width} px wide: it shows as {shown['width']} x {shown['height']}")
            continue
        # The picture it draws is the one written beside it.
        size = driver.script(
            "const picture = new Image();"
            "picture.src = new URL(document.querySelector('svg image').getAttribute('href'), document.baseURI);"
            "return picture.decode().then(() => [picture.naturalWidth, picture.naturalHeight], () => null);")
        if size != [WIDTH, HEIGHT]:
            failures.append(f"SVG in a block {width} px wide: its picture loads as {size}")
        ratio = shown["width"] / WIDTH
        for shape, coords, href, _, name in LINKED_AND_NOT:
            x, y = middle(shape, coords)
            driver.click_at(shown["x"] + x * ratio, shown["y"] + y * ratio)
            fault = went_to(driver, folder, page, href)
            if fault:
                failures.append(f"SVG in a block {width} px wide: a click in the middle of the {name} {fault}")
            if driver.url() != page:
                driver.on_page("POST", "/back", {})
                if wait_for_url(driver, page) != page:
                    raise RuntimeError(f"going back from {driver.url()} did not reach {page}")

        driver.on_page("POST", "/url", {"url": page})
        # A click in the page's top corner, above the block, gives the page the keyboard and starts
        # Tab from there: else the first press may go to the browser's window instead.
        driver.click_at(2, 2)
        focused = []
        for _ in linked:
            driver.press(TAB)
            focused.append(driver.script(
                "const focused = document.activeElement;"
                "if (focused && focused.localName === 'a') return focused.getAttribute('href');"
                "return String(focused && focused.localName);"))
        if focused != linked:
            failures.append(f"SVG in a block {width} px wide: Tab reaches {focused}, not the links {linked} in turn")
    return failures


def check_svg_overlaps(driver, folder, writer):
    """The SVG, at the picture's own size, goes where the image map goes: where areas overlap and
    where a polygon's edges cross."""
    failures = []
    names = [name for name, _, _ in OVERLAP_AREAS]
    areas = [(shape, coords, f"{name}.html", "", name) for name, shape, coords in OVERLAP_AREAS]
    code = write_code(writer, folder, "svg-overlaps-code", OVERLAP_WIDTH, OVERLAP_HEIGHT, areas, "svg")
    driver.on_page("POST", "/url", {"url": set_in_page(folder, "svg-overlaps", code.read_bytes(), OVERLAP_WIDTH)})
    shown = driver.element_rect("svg")
    points = [point for _, point, _ in OVERLAP_POINTS]
    hits = driver.script(
        "const [left, top, ratio, points, hrefs] = arguments;"
        "return points.map(([x, y]) => {"
        "  const hit = document.elementFromPoint(left + x * ratio, top + y * ratio);"
        "  const link = hit && hit.closest('a');"
        "  if (link) return hrefs.indexOf(link.getAttribute('href'));"
        "  return hit && hit.localName === 'image' ? -1 : String(hit && hit.localName);"
        "});", [shown["x"], shown["y"], shown["width"] / OVERLAP_WIDTH, [list(point) for point in points],
                [href for _, _, href, _, _ in areas]])
    for (what, point, expected), hit in zip(OVERLAP_POINTS, hits):
        expected_index = -1 if expected is None else names.index(expected)
        if hit != expected_index:
            failures.append(f"SVG: {what} {point}: Chromium hits {overlap_shown(hit)},"
                            f" the image map {overlap_shown(expected_index)}")
    return failures


def overlap_shown(index):
    """What a hit test found among the overlapping areas, in words."""
    if isinstance(index, str):
        return f"a {index} element"
    return "the bare picture" if index == -1 else f"the {OVERLAP_AREAS[index][0]}"


def check_overlaps(driver, folder, writer, picker):
    failures = []
    areas = [(shape, coords, f"{name}.html", "", name) for name, shape, coords in OVERLAP_AREAS]
    page = write_page(writer, folder, "overlaps", OVERLAP_WIDTH, OVERLAP_HEIGHT, areas)
    names = [name for name, _, _ in OVERLAP_AREAS]

    points = [point for _, point, _ in OVERLAP_POINTS]
    ours = picked(picker, areas, points)
    driver.on_page("POST", "/url", {"url": page})
    left, top = driver.picture_origin(OVERLAP_WIDTH, OVERLAP_HEIGHT)
    theirs = hit_areas(driver, left, top, points)
    for (what, point, expected), chromium, editor in zip(OVERLAP_POINTS, theirs, ours):
        if chromium != editor:
            failures.append(f"{what} {point}: Chromium hits {overlap_shown(chromium)},"
                            f" the editor picks {overlap_shown(editor)}")
        expected_index = -1 if expected is None else names.index(expected)
        if chromium != expected_index:
            failures.append(f"{what} {point}: Chromium hits {overlap_shown(chromium)},"
                            f" the table has {overlap_shown(expected_index)}")

    # The pointer takes the same way as the hit test.
    for what, point, _ in OVERLAP_POINTS:
        if point not in CLICKED:
            continue
        if driver.url() != page:
            driver.on_page("POST", "/url", {"url": page})
            left, top = driver.picture_origin(OVERLAP_WIDTH, OVERLAP_HEIGHT)
        driver.click_at(left + point[0], top + point[1])
        editor = ours[points.index(point)]
        if editor == -1:
            time.sleep(1)
            url = driver.url()
            if url != page:
                failures.append(f"a click {what} {point} went to {url}; the editor picks the bare picture")
        else:
            expected = (folder / areas[editor][2]).as_uri()
            url = wait_for_url(driver, expected)
            if url != expected:
                failures.append(f"a click {what} {point} went to {url}; the editor picks the {names[editor]}")
    return failures


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            pass
    # Each process runs in a group of its own, with its children; nothing of it may outlive the test.
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


def accepts_connections(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    signal.signal(signal.SIGTERM, lambda number, _: sys.exit(128 + number))
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as temp:
        temp = Path(temp)
        folder = temp / "site"
        profile = temp / "profile"
        folder.mkdir()
        profile.mkdir()
        writer, picker = sys.argv[1:]
        page = write_page(writer, folder, "map", WIDTH, HEIGHT, AREAS)

        # The browser keeps crash reports and settings under the home folder; the test leaves
        # the real one alone.
        home = temp / "home"
        home.mkdir()
        environment = dict(os.environ, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
                           XDG_CACHE_HOME=str(home / ".cache"))

        port = free_port()
        debugger_port = free_port()
        log_path = temp / "chromedriver.log"
        with open(log_path, "wb") as log:
            browser = subprocess.Popen([CHROMIUM, *CHROMIUM_ARGS, f"--user-data-dir={profile}",
                                        f"--remote-debugging-port={debugger_port}", "about:blank"],
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                       env=environment, process_group=0)
            chromedriver = subprocess.Popen([CHROMEDRIVER, f"--port={port}"], stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT, env=environment,
                                            process_group=0)
        driver = WebDriver(port)
        failures = []
        try:
            deadline = time.monotonic() + 30
            while not driver.ready() or not accepts_connections(debugger_port):
                if chromedriver.poll() is not None or browser.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("chromedriver or the browser did not start")
                time.sleep(0.05)
            driver.start_session(debugger_port)
            failures = run_checks(driver, folder, page, writer, picker)
        except Exception as error:
            failures.append(f"{type(error).__name__}: {error}")
        finally:
            try:
                driver.end_session()
            except (OSError, RuntimeError):
                pass
            stop(chromedriver)
            stop(browser)

        for failure in failures:
            print("FAILED:", failure)
        if failures:
            print(log_path.read_text(errors="replace")[-4000:])
            sys.exit(1)
        print("Every click went where its area points, the editor picks the area the browser hits, and Tab"
              " reaches the SVG's links in turn.")


if __name__ == "__main__":
    main()
