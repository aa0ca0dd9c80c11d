// The sound's controls as native form controls, built from the library's list of the window's
// controls: a slider for each scroll bar (its name, range and steps, the window's text as its
// shown value and value text), a check box for each check box, a radio group for each choice.
// Nothing here names a field or a range: all of it comes from kvt.controls().

const Keys = {
  ArrowLeft: (c, p) => p - c.lineStep,
  ArrowDown: (c, p) => p - c.lineStep,
  ArrowRight: (c, p) => p + c.lineStep,
  ArrowUp: (c, p) => p + c.lineStep,
  PageDown: (c, p) => p - c.pageStep,
  PageUp: (c, p) => p + c.pageStep,
  Home: (c) => c.min,
  End: (c) => c.max,
};

function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === "class") node.className = value;
    else if (name === "text") node.textContent = value;
    else node.setAttribute(name, value);
  }
  node.append(...children);
  return node;
}

export class ControlPanel {
  // onChange(control, position): a control was moved by the user.
  constructor(kvt, onChange) {
    this.kvt = kvt;
    this.onChange = onChange;
    this.controls = kvt.controls();
    this.inputs = new Map(); // control index -> its input(s)
    this.groups = [];
  }

  // The group sections, in the window's order; `loopSlot` takes the controls that sit beside Play.
  build(container, loopSlot) {
    const byGroup = new Map();
    for (const control of this.controls) {
      if (!byGroup.has(control.group)) byGroup.set(control.group, []);
      byGroup.get(control.group).push(control);
    }
    for (const [group, controls] of byGroup) {
      if (!group) {
        for (const control of controls) loopSlot.append(this.#checkBox(control));
        continue;
      }
      const id = `group-${this.groups.length}`;
      const section = element("section", { class: "group", "aria-labelledby": id }, element("h2", { id, text: group }));
      const rows = controls.some((control) => /^Harmonic \d+ /.test(control.name))
        ? this.#harmonicRows(controls)
        : this.#plainRows(controls);
      section.append(...rows);
      container.append(section);
      this.groups.push(section);
    }
  }

  // Shows `sound` in every control.
  show(sound) {
    for (const control of this.controls) {
      const position = sound.control(control.index);
      const input = this.inputs.get(control.index);
      if (control.kind === "scrollBar") {
        const text = sound.controlText(control.index);
        input.value = String(position);
        input.setAttribute("aria-valuetext", text);
        input.output.value = text;
      } else if (control.kind === "checkBox") {
        input.checked = position === 1;
      } else {
        for (const [choice, radio] of input.entries()) radio.checked = choice === position;
      }
    }
  }

  #plainRows(controls) {
    const rows = [];
    let switches = null;
    for (const control of controls) {
      if (control.kind === "checkBox") {
        if (!switches) rows.push((switches = element("div", { class: "switches" })));
        switches.append(this.#checkBox(control));
        continue;
      }
      switches = null;
      rows.push(control.kind === "scrollBar" ? this.#slider(control) : this.#choice(control));
    }
    return rows;
  }

  // Each harmonic's three controls (on, multiple, level) on one row, the row's number shown.
  #harmonicRows(controls) {
    const rows = [];
    for (let i = 0; i < controls.length; i += 3) {
      const [on, multiple, level] = controls.slice(i, i + 3);
      const number = /^Harmonic (\d+)/.exec(on.name)[1];
      const box = this.#checkBox(on, number);
      box.classList.add("row-label");
      const row = element("div", { class: "harmonic" }, box);
      for (const control of [multiple, level]) {
        const { input, output } = this.#sliderParts(control);
        row.append(input, output);
      }
      rows.push(row);
    }
    return rows;
  }

  #slider(control) {
    const { input, output } = this.#sliderParts(control);
    const label = element("label", { for: input.id, text: control.name });
    return element("div", { class: "control" }, label, input, output);
  }

  #sliderParts(control) {
    const id = `control-${control.index}`;
    const input = element("input", {
      type: "range",
      id,
      min: String(control.min),
      max: String(control.max),
      step: "1",
      "aria-label": control.name,
    });
    const output = element("output", { for: id, "aria-hidden": "true" });
    input.output = output;
    input.addEventListener("input", () => this.onChange(control, Number(input.value)));
    // The keys step as the window's bars do: an arrow by the line step, Page Up and Page Down by
    // the page step, Home and End to the ends; a step that would pass an end is not taken.
    input.addEventListener("keydown", (event) => {
      const step = Keys[event.key];
      if (!step || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      const position = Number(input.value);
      const next = step(control, position);
      if (next !== position && next >= control.min && next <= control.max) this.onChange(control, next);
    });
    this.inputs.set(control.index, input);
    return { input, output };
  }

  #checkBox(control, shown = control.name) {
    const input = element("input", { type: "checkbox", id: `control-${control.index}` });
    if (shown !== control.name) input.setAttribute("aria-label", control.name);
    input.addEventListener("change", () => this.onChange(control, input.checked ? 1 : 0));
    this.inputs.set(control.index, input);
    return element("label", {}, input, shown);
  }

  #choice(control) {
    const radios = new Map();
    const fieldset = element("fieldset", { class: "choice" }, element("legend", { text: control.name }));
    control.choices.forEach((caption, offset) => {
      const position = control.min + offset;
      const input = element("input", { type: "radio", name: `control-${control.index}`, value: String(position) });
      input.addEventListener("change", () => {
        if (input.checked) this.onChange(control, position);
      });
      radios.set(position, input);
      fieldset.append(element("label", {}, input, caption));
    });
    this.inputs.set(control.index, radios);
    return fieldset;
  }
}
