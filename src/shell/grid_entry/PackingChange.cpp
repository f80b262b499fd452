#include "shell/grid_entry/PackingChange.h"

#include "shell/entry/NumberText.h"

namespace shell {

namespace {
// Decimals kept by the cost's division before it is written to 15 significant digits.
constexpr int kWorkingPlaces = inv::Decimal::kMaxScale;
}

std::optional<PackedLine> ChangePacking(const PackedLine& line, const QString& newPacking) {
    const inv::Decimal newPieces = numberValue(newPacking);
    const inv::Decimal oldPieces = numberValue(line.Packing);
    if (newPieces.sign() <= 0 || oldPieces.sign() <= 0)
        return std::nullopt;
    // quantity × (old / new) and cost ÷ (old / new), each worked out in one exact division.
    const inv::Decimal quantity = (numberValue(line.Quantity) * oldPieces)
                                      .dividedBy(newPieces, 0, inv::Rounding::HalfEven);
    const inv::Decimal unitCost = (numberValue(line.UnitCost) * newPieces)
                                      .dividedBy(oldPieces, kWorkingPlaces, inv::Rounding::HalfEven);
    return PackedLine{newPacking, quantity.toString(), numberText(unitCost)};
}

}  // namespace shell
