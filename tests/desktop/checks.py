#!/usr/bin/env python3
"""checks.py: a program's windows and popups on a real Wayland compositor, met as a person meets
them: the pointer and keys come through the session's VNC server, the program's trace says what
its popups and focus did, the compositor's tree says what its windows are.

usage: checks.py CHECK PROGRAM [WINDOWTITLE]
  CHECK is hover_and_rest, travel_to_popup, across_to_popup, pin_and_type, walk,
  no_urgent_window, stack_plan_window, floating_pinned_popups, press_on_frame_types_into_popup,
  stack_plan_clear_of_circles, stack_plan_esc_gives_keys_back, escape_on_open_list, or
  window_visible (which needs WINDOWTITLE).
Exit 0 when the check holds; 1 when it does not, after printing what it saw (the trace's tail,
the windows, a screenshot saved in the current folder); 77 when no Wayland session can run here,
after printing why.
"""
import contextlib
import os
import re
import signal
import sys
import time

sys.dont_write_bytecode = True  # run by hand too, the checks leave nothing in the source folder
import tree
from geometry import Rect, bounding, free_place
from programtrace import Program
from rfb import Rfb
from session import Skip, WaylandSession, poll

MAIN_TITLE = 'Setup'
HELP_TITLE = 'Instructions for Settings utility'
STACK_PLAN_TITLE = 'Stack Plan'
ADDRESS_EDIT = 'BaseEdit'
BASE_ADDRESS = r'base'
INTERRUPT = r'irq|interrupt'
UPGRADE = r'upgrade'
SKIPPED = 77
# The program's first window may take a while on a machine busy with builds; every other wait
# is for a reaction to one gesture.
START_PATIENCE = 20
REACTION = 3


class CheckFailed(Exception):
    pass


def states(events, ident):
    return [event.state for event in events if event.kind == 'state' and event.ident == ident]


def last_state(events, ident):
    found = states(events, ident)
    return found[-1] if found else None


def last_place(events, ident):
    places = [event.rect for event in events if event.kind == 'at' and event.ident == ident]
    return places[-1] if places else None


class Desktop:
    """A session with the program running in it, its main window found and its circles known.
    Positions are in the main window's surface pixels, as the trace gives them."""

    def __init__(self, stack, program):
        self.session = stack.enter_context(WaylandSession())
        self.rfb = stack.enter_context(Rfb(self.session.port))
        runtime = os.path.join(self.session.folder, 'program-run')
        self.program = Program([program], self.session.client_environment(runtime))
        stack.callback(self.program.stop)
        self.origin = (0, 0)
        self.circles = []

    # -- the program's windows ---------------------------------------------------------------

    def wait_window(self, title, timeout=REACTION):
        def shown():
            if not self.program.running():
                return True
            window = tree.find(self.session.tree(), self.program.pid, title)
            return window if window and window.get('visible') else None

        window = poll(shown, timeout)
        if not self.program.running():
            if self.program.missing_platform_plugin():
                raise Skip('the toolkit has no Wayland platform plugin here (package qt6-wayland):\n'
                           + self.program.tail(5))
            raise CheckFailed('the program ended with status %s before showing "%s"'
                              % (self.program.exit_status(), title))
        if not window:
            raise CheckFailed('no visible window "%s" of the program within %d s' % (title, timeout))
        return window

    def learn_circles(self):
        """Waits for the circles the trace names once the main window is shown."""
        if not self.program.wait_for(lambda events: any(e.kind == 'circle' for e in events), REACTION):
            raise CheckFailed('the trace names no circle ("settings.popups: circle IDENT X Y W H") within '
                              '%d s of the main window showing' % REACTION)
        # A circle is traced again each time its window moves it (the main window is maximised
        # after its first paint); the circles move together, so once the trace has been quiet
        # for a moment the last batch, as many lines as the first one, is where they are.
        def traced():
            return [(e.ident, e.rect) for e in self.program.events() if e.kind == 'circle']
        seen = traced()
        while True:
            time.sleep(0.5)
            now = traced()
            if len(now) == len(seen):
                break
            seen = now
        first = seen[0][0]
        batch = next((i for i in range(1, len(seen)) if seen[i][0] == first), len(seen))
        self.circles = seen[-batch:]
        self.origin = tree.surface_origin(tree.find(self.session.tree(), self.program.pid, MAIN_TITLE))

    def ready_at(self, pattern):
        """Learns the circles, closes the help window and parks the pointer away from the circle
        matching pattern; returns that circle's ident and place."""
        self.learn_circles()
        ident, circle = self.circle(pattern)
        self.close_help()
        self.park(far_from=circle.centre)
        return ident, circle

    def circle(self, pattern):
        for ident, rect in self.circles:
            if re.search(pattern, ident, re.IGNORECASE):
                return ident, rect
        raise CheckFailed('no circle whose name matches /%s/ among %s' % (pattern, [i for i, _ in self.circles]))

    def close_help(self):
        """Closes the help window as its close box does, so that it covers no circle; Start,
        Enter or Esc would begin the tour instead."""
        window = poll(lambda: tree.find(self.session.tree(), self.program.pid, HELP_TITLE), REACTION)
        if not window:
            return
        self.session.swaymsg('[con_id=%d] kill' % window['id'])
        if not poll(lambda: not tree.find(self.session.tree(), self.program.pid, HELP_TITLE), REACTION):
            raise CheckFailed('the help window did not close when the compositor asked it to')

    def free_place(self, avoid=(), far_from=None):
        """A place on the photograph, among the circles, on none of them nor on avoid."""
        rects = [rect for _, rect in self.circles] + list(avoid)
        place = free_place(bounding([rect for _, rect in self.circles]), rects,
                           far_from or bounding(rects).centre)
        if place is None:
            raise CheckFailed('no free place among the circles and popups')
        return place

    # -- the pointer and keys, in window pixels ------------------------------------------------

    def screen(self, point):
        return (self.origin[0] + point[0], self.origin[1] + point[1])

    def move(self, point):
        self.rfb.move(*self.screen(point))

    def glide(self, point, steps):
        self.rfb.glide(*self.screen(point), steps, pause=0.03)

    def click(self, point):
        self.rfb.click(*self.screen(point))

    def park(self, far_from):
        """Rests the pointer on a free place of the photograph before a gesture begins."""
        self.move(self.free_place(far_from=far_from))
        time.sleep(0.3)

    def wait_state(self, ident, state, since, timeout=REACTION):
        return self.program.wait_for(lambda events: last_state(events, ident) == state, timeout, since)

    def require_state(self, ident, state, since, doing):
        if not self.wait_state(ident, state, since):
            raise CheckFailed('%s: %s never became %s; its states since: %s'
                              % (doing, ident, state, states(self.program.events(since), ident)))

    def require_place(self, ident, since, state):
        """The popup's outer rectangle, from the trace's "at" line since the mark."""
        self.program.wait_for(lambda events: last_place(events, ident), REACTION, since)
        place = last_place(self.program.events(since), ident)
        if place is None:
            raise CheckFailed('%s %s but the trace gives no "at" rectangle for it' % (ident, state))
        return place

    def require_no_urgent(self, after, settle=0.5):
        """No window asks for attention, over a short while (an activation request is answered late)."""
        deadline = time.monotonic() + settle
        while True:
            urgent = tree.urgent_nodes(self.session.tree())
            if urgent:
                raise CheckFailed('after %s these are urgent: %s'
                                  % (after, ', '.join('%s %r' % (n.get('type'), n.get('name')) for n in urgent)))
            if time.monotonic() >= deadline:
                return
            time.sleep(0.1)

    def report(self, check):
        print('the trace, last lines:')
        print(self.program.tail(30))
        try:
            print('the windows:\n' + tree.summary(self.session.tree()))
        except Exception as error:  # the report goes on without the tree
            print('the windows: unreadable (%s)' % error)
        picture = os.path.abspath('%s.png' % check)
        print('screenshot: ' + (picture if self.session.screenshot(picture) else 'grim could not take one'))


# -- the checks ---------------------------------------------------------------------------------

def hover_and_rest(desktop):
    """A pointer resting on a circle, trembling a pixel, opens its popup once and keeps it; the
    popup stands clear of every circle."""
    ident, circle = desktop.ready_at(BASE_ADDRESS)
    mark = desktop.program.mark()
    centre = circle.centre
    desktop.move(centre)
    for step in range(30):
        time.sleep(0.1)
        desktop.move((centre[0] + (step + 1) % 2, centre[1]))
    events = desktop.program.events(mark)
    seen = states(events, ident)
    if seen.count('open') != 1 or 'closed' in seen:
        raise CheckFailed('resting on %s: wanted one open and no closed, saw %s' % (ident, seen))
    place = last_place(events, ident)
    if place is None:
        raise CheckFailed('%s opened but the trace gives no "at" rectangle for it' % ident)
    overlapped = [name for name, rect in desktop.circles if place.overlaps(rect)]
    if overlapped:
        raise CheckFailed('%s popup at %s covers the circles %s' % (ident, place, overlapped))
    return '%s opened once at %s, clear of the circles' % (ident, place)


def travel_to_popup(desktop):
    """The pointer may travel from a circle to its popup and rest there; leaving it closes it."""
    ident, circle = desktop.ready_at(BASE_ADDRESS)
    mark = desktop.program.mark()
    desktop.move(circle.centre)
    desktop.require_state(ident, 'open', mark, 'pointing at the circle')
    place = desktop.require_place(ident, mark, 'opened')
    desktop.glide(place.centre, 15)
    desktop.wait_state(ident, 'held', mark)
    seen = states(desktop.program.events(mark), ident)
    if seen[-1:] != ['held'] or 'closed' in seen:
        raise CheckFailed('travelling from the circle to the popup at %s: wanted it held and never closed, '
                          'saw %s' % (place, seen))
    away = desktop.free_place(avoid=[place], far_from=place.centre)
    held = desktop.program.mark()
    desktop.move(away)
    desktop.require_state(ident, 'closed', held, 'leaving the popup for %s' % (away,))
    return '%s held after the way to its popup at %s, closed when the pointer left for %s' % (ident, place, away)


def across_to_popup(desktop):
    """The upgrade popup stands beyond the interrupt circle: a pointer going to it in a straight
    line, as a hand does, crosses that circle, whose popup never opens, and the upgrade popup
    stays until the pointer is in it."""
    ident, circle = desktop.ready_at(UPGRADE)
    crossed, crossed_circle = desktop.circle(INTERRUPT)
    mark = desktop.program.mark()
    desktop.move(circle.centre)
    desktop.require_state(ident, 'open', mark, 'resting on the circle')
    place = desktop.require_place(ident, mark, 'opened')
    start = circle.centre
    target = (place.x + place.width // 2, place.y + place.height // 2)
    steps = max(abs(target[0] - start[0]), abs(target[1] - start[1])) // 10
    way = [(start[0] + (target[0] - start[0]) * step // steps, start[1] + (target[1] - start[1]) * step // steps)
           for step in range(1, steps + 1)]
    if not any(crossed_circle.contains(point) and not circle.contains(point) for point in way):
        raise CheckFailed('the way from %s at %s to its popup at %s does not cross %s at %s'
                          % (ident, circle, place, crossed, crossed_circle))
    desktop.glide(target, steps)
    desktop.wait_state(ident, 'held', mark)
    events = desktop.program.events(mark)
    seen, crossing = states(events, ident), states(events, crossed)
    if seen[-1:] != ['held'] or 'closed' in seen:
        raise CheckFailed('straight from %s to its popup at %s across %s: wanted it held and never closed, saw %s'
                          % (ident, place, crossed, seen))
    if 'open' in crossing:
        raise CheckFailed('crossing %s on the way to the popup of %s opened its popup: %s' % (crossed, ident, crossing))
    return '%s held after a straight way to its popup at %s across %s, which stayed %s' % (
        ident, place, crossed, ' '.join(crossing) or 'unmoved')


def pin_and_type(desktop):
    """A click pins the popup and gives its edit the keys; pointing at another circle takes the
    keys from it no more than pointing anywhere does; Esc closes it."""
    ident, circle = desktop.ready_at(BASE_ADDRESS)
    other, other_circle = desktop.circle(INTERRUPT)
    mark = desktop.program.mark()
    desktop.click(circle.centre)
    desktop.require_state(ident, 'pinned', mark, 'clicking the circle')

    def focus_on_edit(events):
        return next((n for n, e in enumerate(events) if e.kind == 'focus' and e.control == ADDRESS_EDIT), None)

    at_edit = desktop.program.wait_for(lambda events: focus_on_edit(events) is not None, REACTION, mark)
    if at_edit is False:
        raise CheckFailed('clicking %s: the focus never came to %s' % (ident, ADDRESS_EDIT))
    focused = mark + focus_on_edit(desktop.program.events(mark))
    desktop.rfb.type('3')
    desktop.move(other_circle.centre)
    time.sleep(0.2)
    desktop.move((other_circle.centre[0] + 1, other_circle.centre[1]))
    time.sleep(0.8)
    desktop.rfb.type('7')
    time.sleep(0.3)
    moved = [e.line for e in desktop.program.events(focused + 1) if e.kind == 'focus' and e.control != ADDRESS_EDIT]
    if moved:
        raise CheckFailed('pointing at %s moved the focus away from %s: %s' % (other, ADDRESS_EDIT, moved))
    escape = desktop.program.mark()
    desktop.rfb.key('Escape')
    desktop.require_state(ident, 'closed', escape, 'pressing Esc in the pinned popup')
    return '%s pinned with the keys in %s, kept them while %s was pointed at, closed by Esc' % (
        ident, ADDRESS_EDIT, other)


def escape_on_open_list(desktop):
    """Esc on the interrupt list dropped down from the keyboard closes the list alone: the popup
    stays pinned, and the next Esc, with no list open, closes it."""
    interrupt_list = 'IRQBox'
    ident, circle = desktop.ready_at(INTERRUPT)
    mark = desktop.program.mark()
    desktop.click(circle.centre)
    desktop.require_state(ident, 'pinned', mark, 'clicking the circle')
    if not desktop.program.wait_for(lambda events: any(e.kind == 'focus' and e.control == interrupt_list
                                                       for e in events), REACTION, mark):
        raise CheckFailed('clicking %s: the focus never came to %s' % (ident, interrupt_list))
    desktop.rfb.key('alt+Down')
    time.sleep(0.5)
    listed = desktop.program.mark()
    desktop.rfb.key('Escape')
    time.sleep(1)
    seen = states(desktop.program.events(listed), ident)
    if seen:
        raise CheckFailed('Esc on the open list of %s: wanted the popup left pinned, saw %s' % (ident, seen))
    closing = desktop.program.mark()
    desktop.rfb.key('Escape')
    desktop.require_state(ident, 'closed', closing, 'pressing Esc again, with the list closed')
    return '%s stayed pinned when Esc closed its open list, and closed at the next Esc' % ident


def next_button(place):
    """The Next button's centre: the middle of the popup's button row, at its bottom."""
    return (place.x + place.width // 2, place.y + place.height - 33)


def walk_on(desktop, ident, circle):
    """Pins ident by a click, then presses its Next; returns the area walked to."""
    mark = desktop.program.mark()
    desktop.click(circle.centre)
    desktop.require_state(ident, 'pinned', mark, 'clicking the circle')
    place = desktop.require_place(ident, mark, 'pinned')
    walked = desktop.program.mark()
    desktop.click(next_button(place))
    others = {name for name, _ in desktop.circles if name != ident}

    def arrived(events):
        pinned = [e.ident for e in events if e.kind == 'state' and e.state == 'pinned' and e.ident in others]
        return pinned[0] if pinned and last_state(events, pinned[0]) == 'pinned' \
            and last_state(events, ident) == 'closed' else None

    target = desktop.program.wait_for(arrived, REACTION, walked)
    if not target:
        raise CheckFailed('Next at %s of %s popup at %s: wanted another area pinned and %s closed; saw %s'
                          % (next_button(place), ident, place, ident,
                             [e.line for e in desktop.program.events(walked) if e.kind == 'state']))
    return target


def walk(desktop):
    """Next pins the next area and closes the one walked from."""
    ident, circle = desktop.ready_at(BASE_ADDRESS)
    target = walk_on(desktop, ident, circle)
    return 'Next walked from %s to %s, pinned, and closed %s' % (ident, target, ident)


def no_urgent_window(desktop):
    """Neither the tour, a pin nor a walk makes a window ask for attention."""
    desktop.wait_window(HELP_TITLE)
    help_has_keys = poll(lambda: (tree.find(desktop.session.tree(), desktop.program.pid, HELP_TITLE) or {})
                         .get('focused'), REACTION)
    if not help_has_keys:
        raise CheckFailed('the help window never had the keyboard, so Enter cannot start the tour')
    mark = desktop.program.mark()
    desktop.rfb.key('Return')
    def pinned(events):
        return next((e.ident for e in events if e.kind == 'state' and e.state == 'pinned'), None)

    toured = desktop.program.wait_for(pinned, REACTION, mark)
    desktop.require_no_urgent("the tour's Start")
    # Learnt only now, so that a program without the trace is still judged on its tour.
    desktop.learn_circles()
    ident, circle = desktop.circle(BASE_ADDRESS)
    if toured:
        closing = desktop.program.mark()
        desktop.rfb.key('Escape')
        desktop.require_state(toured, 'closed', closing, 'pressing Esc in the toured popup')
    desktop.park(far_from=circle.centre)
    target = walk_on(desktop, ident, circle)
    desktop.require_no_urgent('pinning %s and walking to %s' % (ident, target))
    return 'no urgent window after the tour (which pinned %s), pinning %s and walking to %s' % (
        toured or 'nothing', ident, target)


def shown_inside(desktop, title):
    """Where the program last said it showed the window inside its main window, on the screen."""
    places = [e.rect for e in desktop.program.events() if e.kind == 'inside' and e.window == title]
    if not places:
        return None
    main = tree.find(desktop.session.tree(), desktop.program.pid, MAIN_TITLE)
    x, y = tree.surface_origin(main)
    return Rect(x + places[-1].x, y + places[-1].y, places[-1].width, places[-1].height)


def window_visible(desktop, title):
    """The window shows, as a window of its own or inside the main window, and the floating
    windows above it leave some of it in sight."""
    desktop.wait_window(MAIN_TITLE, START_PATIENCE)
    if desktop.program.wait_for(lambda events: any(e.kind == 'inside' and e.window == title for e in events),
                                REACTION):
        poll(lambda: tree.find(desktop.session.tree(), desktop.program.pid, HELP_TITLE), REACTION)
        time.sleep(0.5)
        place = shown_inside(desktop, title)
        layout = desktop.session.tree()
        covers = [cover for node in tree.windows(layout) if node.get('type') == 'floating_con'
                  for cover in tree.covering_parts(node)]
        if tree.entirely_covered(place, covers):
            raise CheckFailed('"%s" inside the main window at %s is entirely covered by the windows above it: %s'
                              % (title, place, [str(c) for c in covers]))
        return '"%s" visible inside the main window at %s, not entirely covered' % (title, place)
    window = desktop.wait_window(title, START_PATIENCE)
    # The help window opens by itself shortly after start, over whatever is there.
    if title != HELP_TITLE:
        poll(lambda: tree.find(desktop.session.tree(), desktop.program.pid, HELP_TITLE), REACTION)
    time.sleep(0.5)
    layout = desktop.session.tree()
    window = tree.find(layout, desktop.program.pid, title)
    if not window or not window.get('visible'):
        raise CheckFailed('"%s" is not visible any more' % title)
    covers = tree.covering(layout, window)
    if tree.entirely_covered(tree.window_rect(window), covers):
        raise CheckFailed('"%s" at %s is entirely covered by the windows above it: %s'
                          % (title, tree.window_rect(window), [str(c) for c in covers]))
    return '"%s" visible at %s, not entirely covered' % (title, tree.window_rect(window))


def stack_plan_window(desktop):
    """The File menu's Stack Plan entry, chosen with the keys, shows the window inside the main
    window with the keys in its list of boards, in sight; Esc hides it and gives the keys back."""
    desktop.learn_circles()
    desktop.close_help()
    mark = desktop.program.mark()
    desktop.rfb.key('alt+f')
    time.sleep(0.3)
    desktop.rfb.key('k')
    if not desktop.program.wait_for(
            lambda events: any(e.kind == 'inside' and e.window == STACK_PLAN_TITLE for e in events), REACTION, mark):
        raise CheckFailed('Alt+F, K: the trace shows no "%s" inside the main window' % STACK_PLAN_TITLE)
    if not desktop.program.wait_for(
            lambda events: any(e.kind == 'focus' and e.window == STACK_PLAN_TITLE and e.control == 'BoardList'
                               for e in events), REACTION, mark):
        raise CheckFailed('Alt+F, K: the keys never came to the list of boards; the focus moved: %s'
                          % [e.line for e in desktop.program.events(mark) if e.kind == 'focus'])
    place = shown_inside(desktop, STACK_PLAN_TITLE)
    covers = [cover for node in tree.windows(desktop.session.tree()) if node.get('type') == 'floating_con'
              for cover in tree.covering_parts(node)]
    if tree.entirely_covered(place, covers):
        raise CheckFailed('"%s" at %s is entirely covered: %s' % (STACK_PLAN_TITLE, place, [str(c) for c in covers]))
    escape = desktop.program.mark()
    desktop.rfb.key('Escape')
    if not desktop.program.wait_for(
            lambda events: any(e.kind == 'focus' and e.window != STACK_PLAN_TITLE for e in events), REACTION, escape):
        raise CheckFailed('Esc in "%s": the keys never went back to the main window' % STACK_PLAN_TITLE)
    desktop.require_no_urgent('opening and closing "%s"' % STACK_PLAN_TITLE)
    return '"%s" opened by Alt+F, K inside the main window at %s with the keys in its list, closed by Esc' % (
        STACK_PLAN_TITLE, place)


def floating_pinned_popups(desktop):
    """The main window floated at 700x500 with two popups pinned, then made smaller and larger:
    each popup stays wholly inside the window and off its own circle."""
    ident, circle = desktop.ready_at(BASE_ADDRESS)
    main = tree.find(desktop.session.tree(), desktop.program.pid, MAIN_TITLE)
    desktop.session.swaymsg('[con_id=%d] floating enable, resize set 700 500, move position 40 40' % main['id'])
    time.sleep(1)
    desktop.learn_circles()
    pinned = {}
    for pattern in (BASE_ADDRESS, INTERRUPT):
        ident, circle = desktop.circle(pattern)
        desktop.park(far_from=circle.centre)
        mark = desktop.program.mark()
        desktop.move(circle.centre)
        desktop.click(circle.centre)
        desktop.require_state(ident, 'pinned', mark, 'clicking the circle in the floating window')
        pinned[ident] = pattern
    seen = []
    for width, height in ((560, 420), (1000, 760), (700, 500)):
        mark = desktop.program.mark()
        desktop.session.swaymsg('[con_id=%d] resize set %d %d' % (main['id'], width, height))
        time.sleep(1)
        desktop.learn_circles()
        window = tree.find(desktop.session.tree(), desktop.program.pid, MAIN_TITLE)
        surface = Rect(0, 0, window['window_rect']['width'], window['window_rect']['height'])
        for ident, pattern in pinned.items():
            place = last_place(desktop.program.events(), ident)
            if place is None:
                raise CheckFailed('%s pinned but the trace gives no place for it' % ident)
            inside = (place.x >= 0 and place.y >= 0 and place.x + place.width <= surface.width
                      and place.y + place.height <= surface.height)
            if not inside:
                raise CheckFailed('at %dx%d %s stands at %s, outside the window %s' % (width, height, ident, place, surface))
            own = desktop.circle(pattern)[1]
            if place.overlaps(own):
                raise CheckFailed('at %dx%d %s at %s covers its own circle at %s' % (width, height, ident, place, own))
            seen.append('%s at %s' % (ident, place))
    return 'floating, made smaller and larger, the pinned popups stayed inside and off their circles: ' + \
        ', '.join(seen)



# -- panels inside the main window: the keys follow a press, the Stack Plan's place and Esc ----

def last_inside(events, title):
    places = [e.rect for e in events if e.kind == 'inside' and e.window == title]
    return places[-1] if places else None


def focus_lines(events):
    return [e.line for e in events if e.kind == 'focus']


def pin_with_keys(desktop, pattern, edit):
    """Pins the popup of the circle matching pattern by a click; returns its ident and place
    once the keys are in its field edit."""
    ident, circle = desktop.ready_at(pattern)
    mark = desktop.program.mark()
    desktop.click(circle.centre)
    desktop.require_state(ident, 'pinned', mark, 'clicking the circle')
    place = desktop.require_place(ident, mark, 'pinned')
    if not desktop.program.wait_for(lambda events: any(e.kind == 'focus' and e.control == edit for e in events),
                                    REACTION, mark):
        raise CheckFailed('clicking %s: the keys never came to %s; the focus moved: %s'
                          % (ident, edit, focus_lines(desktop.program.events(mark))))
    return ident, place


def require_typed(desktop, key, edit, since, doing):
    """Types key and waits for the trace to say that edit's text took it. The address edit
    takes three digits at most, so the key goes in place of the last one, wherever the caret
    stood when the field got the keys."""
    typed = desktop.program.mark()
    desktop.rfb.key('End')
    desktop.rfb.key('BackSpace')
    desktop.rfb.type(key)
    if not desktop.program.wait_for(
            lambda events: any(e.kind == 'text' and e.control == edit and key in e.text for e in events),
            REACTION, typed):
        events = desktop.program.events(since)
        raise CheckFailed('%s, then %r typed: %s never took it; the focus moved: %s; the fields\' texts: %s'
                          % (doing, key, edit, focus_lines(events), [e.line for e in events if e.kind == 'text']))


def press_on_frame_types_into_popup(desktop):
    """With the keys in the main window, a press on a pinned popup's title strip, and one on
    its border, gives them back to the popup's field: the keys typed next land there."""
    ident, place = pin_with_keys(desktop, BASE_ADDRESS, ADDRESS_EDIT)
    away = desktop.free_place(avoid=[place], far_from=place.centre)
    presses = (('title strip', (place.x + 40, place.y + 12)),
               ('left border', (place.x + 1, place.y + place.height // 2)))
    for (where, point), key in zip(presses, '12'):
        leave = desktop.program.mark()
        desktop.click(away)
        if not desktop.program.wait_for(
                lambda events: any(e.kind == 'focus' and e.window == MAIN_TITLE for e in events), REACTION, leave):
            raise CheckFailed('a click on the photograph at %s: the keys never went to the main window; the focus '
                              'moved: %s' % (away, focus_lines(desktop.program.events(leave))))
        if last_state(desktop.program.events(), ident) != 'pinned':
            raise CheckFailed('a click on the photograph at %s unpinned %s' % (away, ident))
        pressed = desktop.program.mark()
        desktop.click(point)
        require_typed(desktop, key, ADDRESS_EDIT, pressed,
                      'a press on the %s of %s at %s' % (where, ident, point))
    return 'a press on the title strip and on the border of %s at %s gave the keys back to %s' % (
        ident, place, ADDRESS_EDIT)


def open_stack_plan(desktop):
    """Alt+F, K; the Stack Plan's place inside the main window once it has settled there."""
    mark = desktop.program.mark()
    desktop.rfb.key('alt+f')
    time.sleep(0.3)
    desktop.rfb.key('k')
    if not desktop.program.wait_for(
            lambda events: any(e.kind == 'focus' and e.window == STACK_PLAN_TITLE for e in events), REACTION, mark):
        raise CheckFailed('Alt+F, K: the keys never came to "%s"; the focus moved: %s'
                          % (STACK_PLAN_TITLE, focus_lines(desktop.program.events(mark))))
    time.sleep(0.3)
    place = last_inside(desktop.program.events(mark), STACK_PLAN_TITLE)
    if place is None:
        raise CheckFailed('Alt+F, K: the trace shows no "%s" inside the main window' % STACK_PLAN_TITLE)
    return mark, place


def stack_plan_clear_of_circles(desktop):
    """In the maximised main window, the Stack Plan opened from the File menu stands wholly
    inside the window, its Close button with it, and over none of the circles."""
    desktop.learn_circles()
    desktop.close_help()
    _, place = open_stack_plan(desktop)
    window = tree.find(desktop.session.tree(), desktop.program.pid, MAIN_TITLE)
    surface = Rect(0, 0, window['window_rect']['width'], window['window_rect']['height'])
    if place.x < 0 or place.y < 0 or place.x + place.width > surface.width or place.y + place.height > surface.height:
        raise CheckFailed('"%s" at %s stands partly outside the main window %s, its Close button maybe with it'
                          % (STACK_PLAN_TITLE, place, surface))
    covered = ['%s at %s' % (name, rect) for name, rect in desktop.circles if place.overlaps(rect)]
    if covered:
        raise CheckFailed('"%s" at %s covers the circles %s' % (STACK_PLAN_TITLE, place, covered))
    return '"%s" at %s, inside the main window %s and over none of the %d circles' % (
        STACK_PLAN_TITLE, place, surface, len(desktop.circles))


def stack_plan_esc_gives_keys_back(desktop):
    """The Stack Plan opened from a pinned popup's field takes the keys; Esc closes it and gives
    them back to that field, where the keys typed next land."""
    ident, _ = pin_with_keys(desktop, BASE_ADDRESS, ADDRESS_EDIT)
    opened, _ = open_stack_plan(desktop)
    escape = desktop.program.mark()
    desktop.rfb.key('Escape')

    def back(events):
        return next((e for e in events if e.kind == 'focus' and e.window != STACK_PLAN_TITLE), None)

    landed = desktop.program.wait_for(back, REACTION, escape)
    if not landed or landed.control != ADDRESS_EDIT:
        raise CheckFailed('Esc in "%s": wanted the keys back in %s of %s, the focus moved: %s'
                          % (STACK_PLAN_TITLE, ADDRESS_EDIT, ident, focus_lines(desktop.program.events(opened))))
    require_typed(desktop, '1', ADDRESS_EDIT, escape, 'Esc in "%s"' % STACK_PLAN_TITLE)
    return 'Esc in "%s" gave the keys back to %s of %s, which took the next key' % (
        STACK_PLAN_TITLE, ADDRESS_EDIT, ident)

CHECKS = {'hover_and_rest': hover_and_rest, 'travel_to_popup': travel_to_popup, 'across_to_popup': across_to_popup,
          'pin_and_type': pin_and_type,
          'press_on_frame_types_into_popup': press_on_frame_types_into_popup,
          'stack_plan_clear_of_circles': stack_plan_clear_of_circles,
          'stack_plan_esc_gives_keys_back': stack_plan_esc_gives_keys_back,
          'escape_on_open_list': escape_on_open_list,
          'walk': walk, 'no_urgent_window': no_urgent_window, 'window_visible': window_visible,
          'stack_plan_window': stack_plan_window, 'floating_pinned_popups': floating_pinned_popups}


def main(arguments):
    if len(arguments) < 2 or arguments[0] not in CHECKS or (arguments[0] == 'window_visible') != (len(arguments) == 3):
        sys.exit(__doc__)
    check, program = arguments[0], arguments[1]
    name = check if check != 'window_visible' else 'window_visible_' + re.sub(r'\W+', '_', arguments[2])
    # ctest ends a check that overruns with a signal: leave through the same clean-up.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit('ended by a signal'))
    with contextlib.suppress(FileNotFoundError):
        os.unlink('%s.png' % name)
    try:
        with contextlib.ExitStack() as stack:
            desktop = Desktop(stack, program)
            try:
                desktop.wait_window(MAIN_TITLE, START_PATIENCE)
                saw = CHECKS[check](desktop, *arguments[2:])
            except CheckFailed as failure:
                print('FAIL: %s' % failure)
                desktop.report(name)
                return 1
            print('ok: ' + saw)
            return 0
    except Skip as reason:
        print('skipped: %s' % reason)
        return SKIPPED


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
