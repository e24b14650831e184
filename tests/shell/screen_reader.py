#!/usr/bin/python3
"""Reads the program over the accessibility bus, as a screen reader reads it, from a process of its own.

Arguments: the accessibility bus's address and the program's process id. Answers one JSON line on
standard output for each JSON line it reads on standard input: {"ready": true} once the program is on
the bus, then for each request {"ok": true, ...} or {"ok": false, "error": "..."}.

Requests ("do"); an object is found by its role and its name, or instead of its name by the start of
its text ("shows"):
  wait     {"window"}                       the program shows a window of that title (20 s at most)
  gone     {"window"}                       it shows none (20 s at most)
  windows  {}                               the titles of its windows
  popups   {"window"}                       each combo box: name, description, rows, selected rows, and
                                            whether its list is open
  controls {"window"}                       each shown, named object but labels and list rows: role, name
  press    {"window", "role", "name", "action"}  runs an action of an object, as a screen reader does
  menu     {"window", "path", "action"}     runs an action of an item of the window's menu bar, found by
                                            the names of its menus and its own ("File", "New")
  presses  {"presses": [press or menu, ...]}  finds every object first, then runs their actions one
                                            right after another, each without waiting for the program to
                                            have run the one before
  settext  {"window", "role", "name", "text"}  sets the whole text of an editable text
  insert   {"window", "role", "name", "position", "text"}  inserts a text into an editable text
  delete   {"window", "role", "name", "start", "end"}  deletes a part of an editable text
  text     {"window", "role", "name"}       the whole text of an object's Text interface, and where its
                                            caret stands in it
  states   {"window", "role", "name"}       the states of an object (showing, selected, ...)
  extents  {"window", "role", "name"}       where an object lies on the screen
  cell     {"window", "role", "name", "row", "column"}  where a cell of a table lies on the screen
  selected {"window", "role", "name"}       the rows of a table that are selected
  tree     {"window"}                       reads every object of the window, into lists and tables and
                                            a web page: how many, their roles, and the text of each web
                                            document (every text and name in it, in tree order)
  changes  {"name", "description", "wait"}  waits for the program to announce a new description of the
                                            named object; all announcements since the last request
  focus    {"role", "wait"}                 waits for an object of that role to take the focus, as the
                                            program announces it; every object that took it since the
                                            last request: role, name
"""

import json
import os
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Debian 12's libatspi still names an action as older readers do.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Rows of a list and cells of a table are read through their list, not one by one.
ROWS = {"list item", "table cell", "table row", "table column header", "table row header"}
NOT_CONTROLS = ROWS | {"label", "panel", "page tab list", "layered pane", "frame", "dialog", "window",
                       "menu bar", "popup menu", "tool bar"}

announced = []
focused = []


def on_description(event):
    # Qt's bridge sends the object, not the text, with the event: a screen reader reads the text anew.
    try:
        announced.append([event.source.get_name(), event.source.get_description()])
    except GLib.Error:
        pass


def on_focus(event):
    # A screen reader names the object that took the focus, which it may find nowhere else (an editor
    # opened over a list's cell is no child of the list).
    if event.detail1 != 1:
        return
    try:
        focused.append({"role": event.source.get_role_name(), "name": event.source.get_name()})
    except GLib.Error:
        pass


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def connect(address, pid):
    # libatspi takes the bus's address once, when it starts.
    os.environ["AT_SPI_BUS_ADDRESS"] = address
    Atspi.init()
    del os.environ["AT_SPI_BUS_ADDRESS"]
    # Every call to the program fails after 10 s without an answer, rather than waiting on.
    Atspi.set_timeout(10000, 15000)
    end = time.monotonic() + 30
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                # Every read live, as the program has it now.
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        time.sleep(0.1)
    return None


def walk(node):
    yield node
    if node.get_role_name() in ("list", "table", "tree table"):
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def read(node):
    # What a screen reader reads of an object: its role, name, description, states, and its text.
    role = node.get_role_name()
    name = node.get_name()
    node.get_description()
    states(node)
    text = ""
    if node.get_text_iface() is not None:
        text = node.get_text(0, node.get_character_count())
    return role, name, text


def tree(root):
    roles = []
    documents = []

    def visit(node, document):
        role, name, text = read(node)
        roles.append(role)
        if role == "document web":
            document = []
            documents.append(document)
        if document is not None:
            document.extend(part for part in (name, text) if part)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                visit(child, document)

    visit(root, None)
    return {"nodes": len(roles), "roles": sorted(set(roles)), "documents": ["\n".join(d) for d in documents]}


def window(app, title):
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None and child.get_name() == title:
            return child
    return None


def states(node):
    return {state.value_nick for state in node.get_state_set().get_states()}


def shows(node, start):
    return node.get_text_iface() is not None and node.get_text(0, len(start)) == start


def find(root, role, name=None, start=None):
    for node in walk(root):
        if node.get_role_name() == role and (node.get_name() == name if start is None else shows(node, start)):
            return node
    raise LookupError("no %s %s %r" % (role, "named" if start is None else "showing", name or start))


def menu_item(root, path):
    bar = next((node for node in walk(root) if node.get_role_name() == "menu bar"), None)
    if bar is None:
        raise LookupError("no menu bar")
    at = bar
    for name in path:
        # A menu bar's or a menu's items; an item's menu.
        items = at.get_child_at_index(0) if at.get_role_name() == "menu item" else at
        at = None
        for i in range(items.get_child_count() if items is not None else 0):
            item = items.get_child_at_index(i)
            if item is not None and item.get_name() == name:
                at = item
                break
        if at is None:
            raise LookupError("no menu item %r" % name)
    return at


def act(node, action):
    names = [node.get_action_name(i) for i in range(node.get_n_actions())]
    # The program answers at once and runs the action after, from its event loop; an error comes after
    # libatspi's time-out.
    node.do_action(names.index(action))
    return {}


def popup(node):
    rows = []
    selected = []
    shown = False
    for i in range(node.get_child_count()):
        rows_of = node.get_child_at_index(i)
        shown = shown or "showing" in states(rows_of)
        for k in range(rows_of.get_child_count()):
            row = rows_of.get_child_at_index(k)
            rows.append(row.get_name())
            if "selected" in states(row):
                selected.append(row.get_name())
    return {"name": node.get_name(), "description": node.get_description(), "rows": len(rows),
            "selected": selected, "open": shown}


def answer(app, request):
    kind = request["do"]
    if kind == "wait":
        end = time.monotonic() + 20
        while time.monotonic() < end:
            if window(app, request["window"]) is not None:
                return {}
            time.sleep(0.1)
        return {"ok": False, "error": "no window %r" % request["window"]}
    if kind == "gone":
        end = time.monotonic() + 20
        while time.monotonic() < end:
            if window(app, request["window"]) is None:
                return {}
            time.sleep(0.1)
        return {"ok": False, "error": "the window %r stays" % request["window"]}
    if kind == "windows":
        return {"windows": [app.get_child_at_index(i).get_name() for i in range(app.get_child_count())]}
    if kind == "changes":
        end = time.monotonic() + request.get("wait", 0)
        wanted = [request.get("name"), request.get("description")]
        while wanted not in announced and time.monotonic() < end:
            pump(0.05)
        pump(0.2)
        seen = list(announced)
        announced.clear()
        return {"changes": seen}
    if kind == "focus":
        end = time.monotonic() + request.get("wait", 0)
        while not any(f["role"] == request["role"] for f in focused) and time.monotonic() < end:
            pump(0.05)
        pump(0.2)
        seen = list(focused)
        focused.clear()
        return {"focus": seen}
    if kind == "presses":
        found = []
        for press in request["presses"]:
            root = window(app, press["window"])
            if root is None:
                return {"ok": False, "error": "no window %r" % press["window"]}
            node = menu_item(root, press["path"]) if "path" in press else find(root, press["role"], press["name"])
            names = [node.get_action_name(i) for i in range(node.get_n_actions())]
            found.append((node, names.index(press["action"])))
        for node, index in found:
            node.do_action(index)
        return {}
    root = window(app, request["window"])
    if root is None:
        return {"ok": False, "error": "no window %r" % request["window"]}
    if kind == "popups":
        return {"popups": [popup(n) for n in walk(root) if n.get_role_name() == "combo box"]}
    if kind == "controls":
        found = []
        for node in walk(root):
            role = node.get_role_name()
            if node is root or role in NOT_CONTROLS or not node.get_name() or "showing" not in states(node):
                continue
            found.append({"role": role, "name": node.get_name()})
        return {"controls": found}
    if kind == "tree":
        return tree(root)
    if kind == "menu":
        return act(menu_item(root, request["path"]), request["action"])
    node = find(root, request["role"], request.get("name"), request.get("shows"))
    if kind == "press":
        return act(node, request["action"])
    if kind == "settext":
        node.set_text_contents(request["text"])
        return {}
    if kind == "insert":
        node.insert_text(request["position"], request["text"], len(request["text"]))
        return {}
    if kind == "delete":
        node.delete_text(request["start"], request["end"])
        return {}
    if kind == "text":
        return {"text": node.get_text(0, node.get_character_count()), "caret": node.get_caret_offset()}
    if kind == "states":
        return {"states": sorted(states(node))}
    if kind == "extents":
        box = node.get_extents(Atspi.CoordType.SCREEN)
        return {"extents": [box.x, box.y, box.width, box.height]}
    if kind == "selected":
        return {"rows": list(node.get_selected_rows())}
    if kind == "cell":
        cell = node.get_accessible_at(request["row"], request["column"])
        if cell is None:
            raise LookupError("no cell %d, %d" % (request["row"], request["column"]))
        box = cell.get_extents(Atspi.CoordType.SCREEN)
        return {"extents": [box.x, box.y, box.width, box.height]}
    return {"ok": False, "error": "unknown request %r" % kind}


def main():
    app = connect(sys.argv[1], int(sys.argv[2]))
    if app is None:
        print(json.dumps({"ready": False, "error": "the program never appeared on the bus"}), flush=True)
        return 1
    listener = Atspi.EventListener.new(on_description)
    listener.register("object:property-change:accessible-description")
    focus_listener = Atspi.EventListener.new(on_focus)
    focus_listener.register("object:state-changed:focused")
    print(json.dumps({"ready": True}), flush=True)
    for line in sys.stdin:
        try:
            reply = {"ok": True}
            reply.update(answer(app, json.loads(line)))
        except (GLib.Error, LookupError, ValueError, KeyError) as error:
            reply = {"ok": False, "error": str(error)}
        print(json.dumps(reply), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
