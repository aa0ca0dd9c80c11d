// The page in headless Chromium for the page's tests and the benchmark: the system's browser
// (no browser of its own is downloaded), the page served from build-web/site on a free loopback
// port, downloads into a private folder.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

import { buildWeb, repository } from "./helpers.mjs";

const browserPaths = [process.env.KALVITONE_CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"];

export async function startServer() {
  const server = spawn(process.execPath, [path.join(repository, "web", "tools", "serve.mjs"), path.join(buildWeb, "site"), "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((resolve, reject) => {
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = /serving (\S+)/.exec(seen);
      if (match) resolve(match[1]);
    });
    server.on("exit", (code) => reject(new Error(`the page's server ended (${code})`)));
  });
  return { url, stop: () => server.kill() };
}

export async function startBrowser() {
  const executablePath = browserPaths.find((candidate) => candidate && existsSync(candidate));
  if (!executablePath) throw new Error("no Chromium found (apt-get install chromium)");
  const profile = mkdtempSync(path.join(tmpdir(), "kvt-chromium-"));
  const args = [
    "--headless=new",
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--autoplay-policy=no-user-gesture-required",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start for root; as any other user it stays on.
  if (process.geteuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath, args, headless: true, userDataDir: profile });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page at `url` of `width` by `height`, once the designer is ready.
export async function openPage(browser, url, width = 1280, height = 900) {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text());
  });
  await page.setViewport({ width, height });
  await page.goto(url);
  await page.waitForSelector("main[aria-busy=false]");
  page.problems = problems;
  return page;
}

// Files the page downloads go to `folder`.
export async function downloadsTo(page, folder) {
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder, eventsEnabled: true });
  return session;
}
