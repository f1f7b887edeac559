"""tree.py: what the compositor's tree (swaymsg -t get_tree) says of the windows.

A window is a node with a client (pid set). Floating windows of a workspace are stacked in the
order of its floating_nodes, the last on top. A window's surface begins at rect + window_rect:
rect is its container without the title bar (sway gives the bar as deco_rect), and window_rect
its surface inside that container; measured on the live session with a client that reports the
pointer's window-relative position.
"""
from geometry import Rect


def _rect(value):
    return Rect(value['x'], value['y'], value['width'], value['height'])


def windows(tree):
    """Every window, depth first, with the floating windows of a container after its tiled ones."""
    stack = [tree]
    while stack:
        node = stack.pop()
        if node.get('pid'):
            yield node
        stack.extend(reversed(node.get('nodes', []) + node.get('floating_nodes', [])))


def find(tree, pid, title):
    return next((node for node in windows(tree) if node['pid'] == pid and node.get('name') == title), None)


def surface_origin(window):
    return (window['rect']['x'] + window['window_rect']['x'], window['rect']['y'] + window['window_rect']['y'])


def urgent_nodes(tree):
    """Every node marked urgent: windows, and the workspaces that hold them."""
    stack, found = [tree], []
    while stack:
        node = stack.pop()
        if node.get('urgent'):
            found.append(node)
        stack.extend(node.get('nodes', []) + node.get('floating_nodes', []))
    return found


def _floating_siblings(tree, window):
    """The floating list that holds window, or None for a tiled window."""
    stack = [tree]
    while stack:
        node = stack.pop()
        floating = node.get('floating_nodes', [])
        if any(child['id'] == window['id'] for child in floating):
            return floating
        stack.extend(node.get('nodes', []) + floating)
    return None


def covering(tree, window):
    """The floating windows stacked above window, each with its title bar, as rectangles."""
    siblings = _floating_siblings(tree, window) or []
    ids = [node['id'] for node in siblings]
    above = siblings[ids.index(window['id']) + 1:] if window['id'] in ids else []
    return [rect for node in above for rect in covering_parts(node)]


def covering_parts(node):
    """What a floating window covers: its container and its title bar."""
    return [_rect(part) for part in (node['rect'], node['deco_rect']) if part['width'] > 0 and part['height'] > 0]


def entirely_covered(rect, covers):
    """Whether covers together hide every pixel of rect. The covers' edges cut rect into cells
    that are each either wholly covered or wholly open; one open cell is enough."""
    xs = sorted({rect.x, rect.x + rect.width} | {v for c in covers for v in (c.x, c.x + c.width)
                                                   if rect.x < v < rect.x + rect.width})
    ys = sorted({rect.y, rect.y + rect.height} | {v for c in covers for v in (c.y, c.y + c.height)
                                                    if rect.y < v < rect.y + rect.height})
    for left, right in zip(xs, xs[1:]):
        for top, bottom in zip(ys, ys[1:]):
            if not any(c.contains((left, top)) for c in covers):
                return False
    return True


def window_rect(window):
    return _rect(window['rect'])


def summary(tree):
    lines = []
    for node in windows(tree):
        lines.append('  %-36r %-18s pid %-7d rect %-20s window_rect %-18s visible=%s focused=%s urgent=%s %s'
                     % (node.get('name'), node.get('app_id'), node['pid'], _rect(node['rect']),
                        _rect(node['window_rect']), node.get('visible'), node.get('focused'),
                        node.get('urgent'), node.get('type')))
    return '\n'.join(lines) or '  (no windows)'
