"""Opens the image map page the program saves in headless Chromium, clicks the picture with
the mouse pointer and checks where the browser goes.

Usage: image_map_clicks.py WRITE_MAP_PAGE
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
    ("poly", "10,10,90,10,50,60", "roof.html", "_SELF"),
    ("rect", "180,70,110,20", "door.html", ""),  # drawn from the lower-right corner
    ("circ", "60,110,30", "sun.html", "_SELF"),
]
# Inside the triangle's bounding box but left of its slanted edge, and in no other area.
OUTSIDE = (20, 50)
INSIDE = {"roof.html": (50, 25), "door.html": (150, 50), "sun.html": (70, 115)}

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

    def script(self, source):
        return self.on_page("POST", "/execute/sync", {"script": source, "args": []})

    def picture_origin(self):
        element = self.on_page("POST", "/element", {"using": "css selector", "value": "img"})[ELEMENT_KEY]
        rect = self.on_page("GET", f"/element/{element}/rect")
        if (rect["width"], rect["height"]) != (WIDTH, HEIGHT):
            raise RuntimeError(f"the picture shows as {rect['width']} x {rect['height']}, not as loaded")
        return rect["x"], rect["y"]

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


def write_page(writer, folder):
    page = folder / "map.html"
    command = [writer, str(page), str(folder / "picture.png"), str(WIDTH), str(HEIGHT), MAP_NAME]
    for area in AREAS:
        command.extend(area)
    subprocess.run(command, check=True, timeout=30)
    for _, _, href, _ in AREAS:
        (folder / href).write_text(f"<p>{href}</p>\n")
    return page.as_uri()


def run_checks(driver, folder, page):
    failures = []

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
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    signal.signal(signal.SIGTERM, lambda number, _: sys.exit(128 + number))
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as temp:
        temp = Path(temp)
        folder = temp / "site"
        profile = temp / "profile"
        folder.mkdir()
        profile.mkdir()
        page = write_page(sys.argv[1], folder)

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
            failures = run_checks(driver, folder, page)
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
        print("Every click went where its area points.")


if __name__ == "__main__":
    main()
