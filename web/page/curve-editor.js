// One curve, drawn on a canvas and edited as the window's curve editor edits it: a press takes
// the handle nearest to it, and while the pointer (mouse, pen or finger) moves only its row
// counts: the library turns the row into the editor's value for a plot this high and drags the
// handle there, redrawing the points to the neighbouring handles. From the keyboard the canvas
// is a slider: Left and Right choose a handle, Up and Down move it by a row of a 64-row plot,
// Page Up and Page Down by eight, Home and End to the top and the bottom. Presets, Smooth,
// Normalize and the number of handles sit below it.

const HandleCounts = [8, 16, 32, 64];
const KeyRows = 64; // the plot the keyboard moves a handle in

export class CurveEditor {
  // onChange(kind): the curve changed; kind "drag" ends with onCommit() when the drag is over.
  constructor(kvt, curve, hooks) {
    this.kvt = kvt;
    this.curve = curve; // an entry of kvt.curves()
    this.hooks = hooks; // { sound(), begin(label), change(), commit() }
    this.handles = 16;
    this.selected = 0;
    this.dragging = null;
  }

  build() {
    const { curve } = this;
    const root = document.createElement("div");
    root.className = "curve";
    const canvas = (this.canvas = document.createElement("canvas"));
    canvas.tabIndex = 0;
    canvas.setAttribute("role", "slider");
    canvas.setAttribute("aria-label", curve.name);
    canvas.setAttribute("aria-roledescription", "curve editor");
    canvas.setAttribute("aria-description", `${curve.description} Left and Right choose a handle, Up and Down move it.`);
    canvas.setAttribute("aria-valuemin", curve.signed ? "-32752" : "0");
    canvas.setAttribute("aria-valuemax", "32752");
    canvas.addEventListener("pointerdown", (event) => this.#press(event));
    canvas.addEventListener("pointermove", (event) => this.#move(event));
    canvas.addEventListener("pointerup", (event) => this.#release(event));
    canvas.addEventListener("pointercancel", (event) => this.#release(event));
    canvas.addEventListener("lostpointercapture", (event) => this.#release(event));
    canvas.addEventListener("keydown", (event) => this.#key(event));
    canvas.addEventListener("focus", () => this.draw());
    canvas.addEventListener("blur", () => this.draw());
    new ResizeObserver(() => this.draw()).observe(canvas);

    const tools = document.createElement("div");
    tools.className = "curve-tools";
    const presets = document.createElement("select");
    presets.setAttribute("aria-label", `Preset for the ${curve.name}`);
    curve.presets.forEach((caption, index) => presets.add(new Option(caption, String(index))));
    const multiplier = document.createElement("input");
    Object.assign(multiplier, { type: "number", min: "1", max: "16", value: "1" });
    multiplier.setAttribute("aria-label", `Sine multiplier for the ${curve.name}`);
    const apply = this.#button("Apply preset", `Apply preset to the ${curve.name}`, () => {
      const seed = crypto.getRandomValues(new Uint32Array(1))[0];
      this.#edit(`Preset ${curve.presets[Number(presets.value)]}`, (sound) =>
        sound.applyPreset(curve.index, Number(presets.value), { multiplier: Number(multiplier.value), seed }),
      );
    });
    const smooth = this.#button("Smooth", `Smooth the ${curve.name}`, () =>
      this.#edit("Smooth", (sound) => sound.smoothCurve(curve.index)),
    );
    const normalize = this.#button("Normalize", `Normalize the ${curve.name}`, () =>
      this.#edit("Normalize", (sound) => sound.normalizeCurve(curve.index)),
    );
    const handles = document.createElement("select");
    handles.setAttribute("aria-label", `Handles of the ${curve.name}`);
    for (const count of HandleCounts) handles.add(new Option(`x${count}`, String(count), false, count === this.handles));
    handles.addEventListener("change", () => {
      const point = this.#point(this.selected);
      this.handles = Number(handles.value);
      this.selected = this.#nearestHandle(point);
      this.draw();
    });
    const multiplierLabel = document.createElement("label");
    multiplierLabel.append("×", multiplier);
    tools.append(presets, multiplierLabel, apply, smooth, normalize, handles);
    root.append(canvas, tools);
    return root;
  }

  draw() {
    const { canvas } = this;
    if (!canvas || !canvas.isConnected) return;
    const ratio = window.devicePixelRatio || 1;
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    if (!width || !height) return;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    const g = canvas.getContext("2d");
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, width, height);
    const style = getComputedStyle(document.documentElement);
    const points = this.hooks.sound().curve(this.curve.index);
    const y = (value) => (this.curve.signed ? height / 2 - (value / 32768) * (height / 2) : height - (value / 32768) * height);
    g.strokeStyle = "#d7dde3";
    g.beginPath();
    g.moveTo(0, y(0));
    g.lineTo(width, y(0));
    g.stroke();
    g.strokeStyle = style.getPropertyValue("--curve").trim() || "#0b57d0";
    g.lineWidth = 2;
    g.beginPath();
    points.forEach((value, point) => {
      const x = this.#x(point, width);
      if (point === 0) g.moveTo(x, y(value));
      else g.lineTo(x, y(value));
    });
    if (this.curve.periodic) g.lineTo(width, y(points[0]));
    g.stroke();
    for (let handle = 0; handle < this.handles; handle++) {
      const point = this.#point(handle);
      const chosen = handle === this.selected && document.activeElement === canvas;
      g.fillStyle = chosen ? "#f29900" : style.getPropertyValue("--handle").trim() || "#b3261e";
      const size = chosen ? 5 : 3;
      g.fillRect(this.#x(point, width) - size, y(points[point]) - size, size * 2, size * 2);
    }
    const value = points[this.#point(this.selected)];
    canvas.setAttribute("aria-valuenow", String(value));
    canvas.setAttribute("aria-valuetext", `handle ${this.selected + 1} of ${this.handles}: ${value}`);
  }

  // A point's column: an open curve spans the width from point 0 to point 63, a periodic one
  // repeats after point 63, at the right edge.
  #x(point, width) {
    return this.curve.periodic ? (point * width) / 64 : (point * width) / 63;
  }

  #point(handle) {
    return this.kvt.handlePoint(this.curve.index, this.handles, handle);
  }

  #nearestHandle(point) {
    let best = 0;
    for (let handle = 1; handle < this.handles; handle++)
      if (Math.abs(this.#point(handle) - point) < Math.abs(this.#point(best) - point)) best = handle;
    return best;
  }

  #row(event) {
    const box = this.canvas.getBoundingClientRect();
    return { row: Math.round(event.clientY - box.top), height: Math.round(box.height), x: event.clientX - box.left, width: box.width };
  }

  #press(event) {
    if (event.button !== 0 || this.dragging) return;
    event.preventDefault();
    this.canvas.focus();
    this.canvas.setPointerCapture(event.pointerId);
    const { x, width } = this.#row(event);
    const point = Math.max(0, Math.min(63, Math.round((x / width) * (this.curve.periodic ? 64 : 63))));
    this.selected = this.#nearestHandle(point);
    this.dragging = { pointer: event.pointerId };
    this.hooks.begin(`Drag ${this.curve.name}`);
    this.#dragTo(event);
  }

  #move(event) {
    if (!this.dragging || event.pointerId !== this.dragging.pointer) return;
    this.#dragTo(event);
  }

  #release(event) {
    if (!this.dragging || event.pointerId !== this.dragging.pointer) return;
    this.dragging = null;
    this.hooks.commit();
    this.draw();
  }

  #dragTo(event) {
    const { row, height } = this.#row(event);
    const value = this.kvt.dragValue(this.curve.index, height, Math.max(0, Math.min(height, row)));
    this.hooks.sound().dragCurve(this.curve.index, this.handles, this.selected, value);
    this.hooks.change();
    this.draw();
  }

  #key(event) {
    const keys = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageUp", "PageDown", "Home", "End"];
    if (!keys.includes(event.key) || event.ctrlKey || event.metaKey || event.altKey) return;
    event.preventDefault();
    if (event.key === "ArrowLeft" || event.key === "ArrowRight") {
      const step = event.key === "ArrowLeft" ? -1 : 1;
      this.selected = (this.selected + step + this.handles) % this.handles;
      this.draw();
      return;
    }
    // The handle moves between the values of the rows of a plot KeyRows high, from the row
    // whose value is nearest to its own.
    const value = this.hooks.sound().curve(this.curve.index)[this.#point(this.selected)];
    const rows = Array.from({ length: KeyRows + 1 }, (_, row) => this.kvt.dragValue(this.curve.index, KeyRows, row));
    const row = rows.reduce((best, v, r) => (Math.abs(v - value) < Math.abs(rows[best] - value) ? r : best), 0);
    const moves = { ArrowUp: row - 1, ArrowDown: row + 1, PageUp: row - 8, PageDown: row + 8, Home: 0, End: KeyRows };
    const target = Math.max(0, Math.min(KeyRows, moves[event.key]));
    this.#edit(
      `Move ${this.curve.name}`,
      (sound) => sound.dragCurve(this.curve.index, this.handles, this.selected, rows[target]),
      `key:${this.curve.index}:${this.selected}`,
    );
  }

  #edit(label, change, merge) {
    this.hooks.begin(label, merge);
    change(this.hooks.sound());
    this.hooks.change();
    this.hooks.commit();
    this.draw();
  }

  #button(text, name, action) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = text;
    button.setAttribute("aria-label", name);
    button.addEventListener("click", action);
    return button;
  }
}
