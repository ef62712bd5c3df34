// How the map picture sits in the map panel: the fitted area, its scale and
// offsets, the panel point of a cell and the cell of a tap. Panel points have
// their origin at the panel's bottom left; cells count rows from the top.
#pragma once

#include "core/utils/FindPath.h"

namespace game {

struct MiniMapLayout {
  // The wide-map threshold and the sizes the fitted area takes.
  static constexpr double kWideRatio = 1.479;

  double panelW = 0, panelH = 0;
  int mapCellsW = 0, mapCellsH = 0;
  double tileW = 1, tileH = 1;
  double maxWidth = 0, maxHeight = 0;  // the map in pixels
  double areaW = 0, areaH = 0;
  double ratioX = 0, ratioY = 0;
  double dx = 0, dy = 0;            // the map's own picture offset
  double offsetX = 0, offsetY = 0;  // of the area in the panel, the picture offset included

  // The picture offset of a map (map 103 is drawn 32 pixels to the right).
  static core::Point pictureOffset(int mapId) { return mapId == 103 ? core::Point{32, 0} : core::Point{0, 0}; }

  static MiniMapLayout fit(double panelW, double panelH, int mapId, int cellsW, int cellsH, double tileW,
                           double tileH) {
    MiniMapLayout l;
    l.panelW = panelW;
    l.panelH = panelH;
    l.mapCellsW = cellsW;
    l.mapCellsH = cellsH;
    l.tileW = tileW > 0 ? tileW : 1;
    l.tileH = tileH > 0 ? tileH : 1;
    l.maxWidth = cellsW * l.tileW;
    l.maxHeight = cellsH * l.tileH;
    if (l.maxWidth <= 0 || l.maxHeight <= 0) return l;
    const double widthOverHeight = l.maxWidth / l.maxHeight;
    if (widthOverHeight > kWideRatio) {
      l.areaW = panelW;
      l.areaH = panelW / widthOverHeight;
    } else {
      l.areaW = panelH * widthOverHeight;
      l.areaH = panelH;
    }
    l.ratioX = l.areaW / l.maxWidth;
    l.ratioY = l.areaH / l.maxHeight;
    const core::Point d = pictureOffset(mapId);
    l.dx = d.x;
    l.dy = d.y;
    l.offsetX = (panelW - l.areaW) / 2 + l.dx;
    l.offsetY = (panelH - l.areaH) / 2 + l.dy;
    return l;
  }

  bool valid() const { return maxWidth > 0 && maxHeight > 0; }
  // Where the area widget's bottom left sits in the panel (without the picture offset).
  core::Point areaOrigin() const { return {(panelW - areaW) / 2, (panelH - areaH) / 2}; }

  // The panel point of a cell (its top left corner, one pixel in).
  core::Point cellToPanel(int gx, int gy) const {
    if (!valid()) return {offsetX, offsetY};
    return {areaW * (gx * tileW + 1) / maxWidth + offsetX,
            areaH * (maxHeight - gy * tileH - 1) / maxHeight + offsetY};
  }
  // The cell of a map pixel (y up from the bottom).
  // A pixel far off the map gives a cell far off it, never an overflow.
  core::GridPos cellOfPixel(double x, double y) const {
    return {cellOf(x / tileW), mapCellsH - cellOf(y / tileH) - 1};
  }
  static int cellOf(double v) {
    constexpr double kFar = 1 << 24;
    if (!(v > -kFar)) return -(1 << 24);  // NaN too
    if (v > kFar) return 1 << 24;
    return static_cast<int>(v);
  }
  // The cell under a point given in the area widget's space: the picture
  // offset taken off, clamped to the area, scaled to map pixels.
  core::GridPos tapToCell(double localX, double localY) const {
    if (!valid()) return {0, 0};
    double x = localX - dx, y = localY - dy;
    x = x < 0 ? 0 : (x > areaW ? areaW : x);
    y = y < 0 ? 0 : (y > areaH ? areaH : y);
    double px = x / ratioX, py = y / ratioY;
    // The far edges belong to the last cell.
    if (px >= maxWidth) px = maxWidth - 0.5;
    if (py >= maxHeight) py = maxHeight - 0.5;
    return cellOfPixel(px, py);
  }
};

}  // namespace game
