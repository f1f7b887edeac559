"""geometry.py: rectangles in pixels, and finding a free place among them."""
from dataclasses import dataclass


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def centre(self):
        return (self.x + self.width // 2, self.y + self.height // 2)

    def contains(self, point):
        return self.x <= point[0] < self.x + self.width and self.y <= point[1] < self.y + self.height

    def overlaps(self, other):
        return (self.x < other.x + other.width and other.x < self.x + self.width
                and self.y < other.y + other.height and other.y < self.y + self.height)

    def grown(self, margin):
        return Rect(self.x - margin, self.y - margin, self.width + 2 * margin, self.height + 2 * margin)

    def __str__(self):
        return '%d %d %d %d' % (self.x, self.y, self.width, self.height)


def free_place(area, avoid, far_from, margin=10, step=5):
    """The point of area farthest from far_from that lies at least margin pixels outside every
    rectangle of avoid, or None when there is none."""
    blocked = [rect.grown(margin) for rect in avoid]
    best, best_distance = None, -1
    for x in range(area.x, area.x + area.width, step):
        for y in range(area.y, area.y + area.height, step):
            if any(rect.contains((x, y)) for rect in blocked):
                continue
            distance = (x - far_from[0]) ** 2 + (y - far_from[1]) ** 2
            if distance > best_distance:
                best, best_distance = (x, y), distance
    return best


def bounding(rects):
    left = min(r.x for r in rects)
    top = min(r.y for r in rects)
    right = max(r.x + r.width for r in rects)
    bottom = max(r.y + r.height for r in rects)
    return Rect(left, top, right - left, bottom - top)
