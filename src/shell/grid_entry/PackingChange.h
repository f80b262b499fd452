#pragma once

#include <QString>
#include <optional>

namespace shell {

// A line's packing (pieces per unit), quantity (units) and unit cost, as the grids hold them.
struct PackedLine {
    QString Packing;
    QString Quantity;
    QString UnitCost;
};

// The line re-expressed in a new packing, so that the same pieces are bought at the same cost
// per piece: quantity × old / new packing, rounded to a whole number with halves to the even
// neighbour (written as a whole number, however large); unit cost ÷ (old / new packing),
// unrounded (at most 15 significant digits). Nothing when the new packing or the old packing
// is not a number above zero. Texts are read by their leading number.
std::optional<PackedLine> ChangePacking(const PackedLine& line, const QString& newPacking);

}  // namespace shell
