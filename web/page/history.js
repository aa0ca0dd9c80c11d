// Undo and redo over whole sound documents: each step keeps the 1100-byte document from before
// a change. A run of changes to one control (a slider's drag, key presses on it) is one step, as
// in the window; anything else seals the run. At most Limit steps are kept.

const Limit = 500;

export class History {
  constructor() {
    this.past = []; // { document, label }
    this.future = [];
    this.runKey = null;
  }

  // Records `document` (the state before a change called `label`). A change with the same
  // `key` as the one before it joins that step.
  record(document, label, key = null) {
    if (key !== null && key === this.runKey && this.past.length > 0) return;
    this.past.push({ document, label });
    if (this.past.length > Limit) this.past.shift();
    this.future = [];
    this.runKey = key;
  }

  // The document to go back to, given the current one (which redo will bring back), or null.
  undo(current) {
    const step = this.past.pop();
    if (!step) return null;
    this.future.push({ document: current, label: step.label });
    this.runKey = null;
    return step;
  }

  redo(current) {
    const step = this.future.pop();
    if (!step) return null;
    this.past.push({ document: current, label: step.label });
    this.runKey = null;
    return step;
  }

  seal() {
    this.runKey = null;
  }

  get canUndo() {
    return this.past.length > 0;
  }

  get canRedo() {
    return this.future.length > 0;
  }
}
