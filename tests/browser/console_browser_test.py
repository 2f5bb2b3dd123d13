#!/usr/bin/env python3
"""The operator console in a real browser: a dev server is started, a redemption is made through
the game's API, and headless Chromium logs in, finds the payout, marks it sent and sees it in the
handled list and the audit. A wrong password, a request without the CSRF token and an expired
session are refused. With --screenshots DIR it also writes a PNG of each page there.

Exits 77 (skipped) when Chromium is not installed."""
import argparse
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

SKIPPED = 77
OPERATOR_PASSWORD = "browser-test-operator-password"


def fail(message):
    print("console browser test: FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def request(base, method, path, body=None, token=None):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(base + path, data=data, method=method)
    req.add_header("Content-Type", "application/json")
    if token:
        req.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(req, timeout=10) as res:
            return res.status, res.read().decode()
    except urllib.error.HTTPError as err:
        return err.code, err.read().decode()


def decrypt(secret, text):
    # The login answer is what `openssl enc -aes-256-cbc -md md5 -salt -base64 -A` writes.
    out = subprocess.run(["openssl", "enc", "-d", "-aes-256-cbc", "-md", "md5", "-base64", "-A", "-pass",
                          "env:PLATEFUL_TEST_SECRET"], input=text.encode(), capture_output=True, check=True,
                         env=dict(os.environ, PLATEFUL_TEST_SECRET=secret))
    return json.loads(out.stdout)


def first_cash_out(resources):
    """The first cash-out option of the game's table: id, tokens, dollars."""
    with open(os.path.join(resources, "CSVChart", "RedeemConfig.csv"), newline="") as table:
        rows = list(csv.reader(table))
    header, first = rows[0], rows[2]
    return (first[header.index("redeem_id")], int(first[header.index("redeem_coins_num")]),
            float(first[header.index("redeem_money_num")]))


def game_redemption(base, secret, app_id, resources):
    """Logs a new player in and redeems the smallest option, as the game does."""
    login = {"app_pkg": "com.plateful.game", "app_id": app_id, "app_version": "1.0.0", "idfa": "browser-device",
             "idfv": "browser-device", "country": "US", "platform": "Android", "language": "English", "timezone": 0,
             "mcc_mnc": "", "carrier": "", "os_version": "Linux", "device_model": "pc", "device_name": "pc",
             "resolution": "1080*1920", "uid": "", "gaid": "", "android_id": "",
             "timestamp_milli": str(int(time.time() * 1000))}
    status, body = request(base, "POST", "/zr_auth/auth_user", login)
    if status != 200:
        fail("game login answered %d %s" % (status, body))
    envelope = json.loads(body)
    uid = decrypt(secret, envelope["data"])["user"]["uid"]
    token = decrypt(secret, envelope["meta"])["session_token"]
    option_id, tokens, dollars = first_cash_out(resources)
    redeem = {"uid": uid, "timestamp_milli": int(time.time() * 1000), "email": "browser.player@example.com",
              "withdraw_id": option_id, "coins_num": tokens, "money_num": dollars}
    status, body = request(base, "POST", "/protected/zr_game_acts/zestrix/redeem/verify", redeem, token)
    if status != 200:
        fail("redeem answered %d %s" % (status, body))
    return uid


def start_server(program, resources, work):
    hashed = subprocess.run([program, "--hash-password"], input=(OPERATOR_PASSWORD + "\n").encode(),
                            capture_output=True, check=True).stdout.decode().strip()
    with open(os.path.join(resources, "Settings", "DevServer.json")) as f:
        settings = json.load(f)
    settings["Console"] = {"PasswordHash": hashed, "SessionMinutes": 30}
    path = os.path.join(work, "settings.json")
    with open(path, "w") as f:
        json.dump(settings, f)
    env = dict(os.environ, PLATEFUL_RESOURCES=resources)
    server = subprocess.Popen([program, "--port", "0", "--db", os.path.join(work, "console.db"), "--settings", path,
                               "--test-control", "--quiet"], stdout=subprocess.PIPE,
                              stderr=open(os.path.join(work, "server.log"), "w"), env=env)
    line = server.stdout.readline().decode().strip()
    if not line.startswith("listening on "):
        server.kill()
        fail("the dev server did not start: " + open(os.path.join(work, "server.log")).read())
    return server, "http://" + line[len("listening on "):], settings


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True, help="the plateful-devserver program")
    parser.add_argument("--resources", required=True, help="the game's resources folder")
    parser.add_argument("--screenshots", help="write a PNG of each page to this folder")
    args = parser.parse_args()

    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        print("console browser test: SKIPPED: chromium is not installed "
              "(scripts/install-deps installs chromium, chromium-driver and python3-selenium)")
        return SKIPPED
    driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    if not os.path.exists(driver_path):
        fail("chromium is installed but chromedriver is not (Debian's chromium-driver)")
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support import expected_conditions as ec
        from selenium.webdriver.support.ui import WebDriverWait
    except ImportError:
        fail("chromium is installed but python3-selenium is not importable by " + sys.executable)

    work = tempfile.mkdtemp(prefix="plateful-console-")
    server = None
    browser = None
    try:
        server, base, settings = start_server(args.server, args.resources, work)
        uid = game_redemption(base, settings["SecretKey"], settings["ApplicationId"], args.resources)

        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1280,1000", "--no-first-run", "--disable-extensions",
                     "--user-data-dir=" + os.path.join(work, "profile")):
            options.add_argument(flag)
        browser = webdriver.Chrome(service=Service(driver_path), options=options)
        wait = WebDriverWait(browser, 15)

        def shot(name):
            if args.screenshots:
                os.makedirs(args.screenshots, exist_ok=True)
                browser.save_screenshot(os.path.join(args.screenshots, name + ".png"))

        def visible(element_id):
            wait.until(ec.visibility_of_element_located((By.ID, element_id)))

        def text_in(element_id, text):
            wait.until(ec.text_to_be_present_in_element((By.ID, element_id), text))

        def fetch_status(method, path, body, csrf):
            # A request from the page itself, with its cookie, and the CSRF token only when given.
            return browser.execute_async_script("""
                const [method, path, body, csrf, done] = arguments;
                const headers = {'Content-Type': 'application/json'};
                if (csrf) headers['X-CSRF-Token'] = csrf;
                fetch(path, {method, headers, credentials: 'same-origin',
                             body: method === 'GET' ? undefined : JSON.stringify(body)})
                  .then(r => done(r.status), e => done(String(e)));""", method, path, body, csrf)

        def log_in(password):
            name = browser.find_element(By.ID, "login-name")
            name.clear()
            name.send_keys("ann")
            field = browser.find_element(By.ID, "login-password")
            field.clear()
            field.send_keys(password)
            browser.find_element(By.CSS_SELECTOR, "#login-form button").click()

        browser.get(base + "/admin/")
        visible("login-view")
        shot("login")
        log_in("not-the-password")
        text_in("message", "wrong name or password")
        if browser.find_element(By.ID, "nav").is_displayed():
            fail("a wrong password got in")

        log_in(OPERATOR_PASSWORD)
        text_in("pending", uid)
        text_in("pending", "browser.player@example.com")
        shot("payouts")

        payouts = browser.execute_async_script("""
            const done = arguments[0];
            fetch('/admin/api/payouts', {credentials: 'same-origin'}).then(r => r.json()).then(j => done(j.data));""")
        payout = next(p for p in payouts["pending"] if p["uid"] == uid)
        which = {"kind": payout["kind"], "id": payout["id"]}
        status = fetch_status("POST", "/admin/api/payouts/sent", which, "")
        if status != 403:
            fail("marking sent without the CSRF token answered %s" % status)
        text_in("pending", uid)

        row = browser.find_element(By.XPATH, "//table[@id='pending']//tr[td[a[text()='%s']]]" % uid)
        row.find_element(By.CSS_SELECTOR, "button[data-action='sent']").click()
        text_in("message", "marked sent")
        text_in("handled", uid)
        text_in("handled", "sent")
        if uid in browser.find_element(By.ID, "pending").text:
            fail("the payout is still waiting after it was marked sent")
        shot("payouts-handled")

        browser.find_element(By.CSS_SELECTOR, "nav a[data-view='audit']").click()
        text_in("audit", "payout_sent")
        text_in("audit", "redeem:%d" % payout["id"])
        shot("audit")

        browser.find_element(By.CSS_SELECTOR, "nav a[data-view='players']").click()
        visible("search-form")
        browser.find_element(By.ID, "search-q").send_keys("BROWSER.player")
        browser.find_element(By.CSS_SELECTOR, "#search-form button").click()
        text_in("players", uid)
        shot("players")
        browser.find_element(By.LINK_TEXT, uid).click()
        text_in("player-uid", uid)
        text_in("player-redemptions", "sent")
        text_in("player-account", "browser-device")
        shot("player")

        browser.find_element(By.CSS_SELECTOR, "nav a[data-view='today']").click()
        text_in("today-cards", "$0.15")
        wait.until(lambda b: len(b.find_elements(By.CSS_SELECTOR, "#money-chart rect")) > 15)
        shot("today")

        # Past the session's 30 minutes the page falls back to its login.
        status, body = request(base, "POST", "/__test/clock", {"offset_ms": 31 * 60 * 1000})
        if status != 200:
            fail("cannot move the server clock: " + body)
        if fetch_status("GET", "/admin/api/payouts", None, "") != 401:
            fail("an expired session still reads payouts")
        browser.refresh()
        visible("login-view")
        print("console browser test: 1 passed, 0 failed")
        return 0
    finally:
        if browser:
            browser.quit()
        if server:
            server.terminate()
            try:
                server.wait(10)
            except subprocess.TimeoutExpired:
                server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
