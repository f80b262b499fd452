/*
 * Converts between the entry frame's texts (LineEntry) and a grid line (ReceivingLine).
 * committedLine parses the texts into a line, entryOf renders a line's cells back through the
 * model's cellText, and factsOf lifts the item facts a line carries.
 */
#include "receiving/LineEntry.h"

#include "receiving/ReceivingLinesModel.h"
#include "shell/entry/NumberText.h"

namespace receiving {

namespace {

using Model = ReceivingLinesModel;

inv::Decimal value(const QString& text) { return shell::numberValue(text); }

// Record and sequence numbers: whole numbers of any size.
qint64 wholeNumber(const QString& text) {
    // Rounds half-even before taking the units, so "12.5" gives 12 and "13.5" gives 14.
    const inv::Decimal whole = value(text).roundedHalfEven(0);
    return qint64(whole.units());
}

}  // namespace

QDate expiryDate(const QString& text) {
    // The text must match MM/dd/yyyy exactly after trimming; anything else gives an invalid date,
    // which means no expiry.
    return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
}

ReceivingLine committedLine(const LineEntry& e, const ItemFacts& facts,
                            const inv::Decimal& newSellPriceIn, const inv::Decimal& newSellPriceOut,
                            const ReceivingLine& current) {
    ReceivingLine line;
    line.itemID = e.itemID;
    line.description = e.description;
    // The texts are parsed without a numeric check, so what a non-number yields is up to
    // shell::numberValue.
    line.listCost = value(e.listCost);
    line.packing = value(e.packing);
    line.quantity = value(e.quantity);
    line.totalCost = value(e.totalCost);
    line.netCost = value(e.netCost);
    // The ordered quantity comes from the current line, not the box, so editing that box cannot
    // change it.
    line.qtyOrdered = current.qtyOrdered;
    line.backOrder = value(e.backOrder);
    line.expiry = expiryDate(e.expiry);
    line.lotNumber = e.lotNumber;
    line.discount = value(e.discount);
    line.deal1 = value(e.deal1);
    line.deal2 = value(e.deal2);
    line.vat = value(e.vat);
    // Mark-ups and the old list cost come from the facts; the selling prices come from the
    // reminder's new values.
    line.markupIn = facts.markupIn;
    line.markupOut = facts.markupOut;
    line.sellPriceIn = newSellPriceIn;
    line.sellPriceOut = newSellPriceOut;
    line.oldListCost = facts.oldListCost;
    line.freeGoods = e.freeGoods;
    line.donation = e.donation;
    line.regular = e.regular;
    line.poRecordNumber = wholeNumber(e.poRecordNumber);
    line.ads = e.ads;
    line.transfer = e.transfer;
    line.averageCost = value(e.averageCost);
    line.vatInclusive = e.vatInclusive;
    line.sequenceNumber = wholeNumber(e.sequenceNumber);
    return line;
}

LineEntry entryOf(const ReceivingLine& line) {
    // Texts are the model's display forms, so entryOf(committedLine(...)) gives the grid's
    // formatting rather than what was typed.
    const auto cell = [&line](int column) { return Model::cellText(line, column); };
    LineEntry e;
    e.itemID = cell(Model::Code);
    e.description = cell(Model::Description);
    e.listCost = cell(Model::ListCost);
    e.quantity = cell(Model::QtyReceived);
    e.packing = cell(Model::Packing);
    e.totalCost = cell(Model::TotalCost);
    e.netCost = cell(Model::NetCost);
    e.qtyOrdered = cell(Model::QtyOrdered);
    e.backOrder = cell(Model::BackOrder);
    e.expiry = cell(Model::Expiry);
    e.lotNumber = cell(Model::LotNumber);
    e.discount = cell(Model::Discount);
    e.deal1 = cell(Model::Deal1);
    e.deal2 = cell(Model::Deal2);
    e.vat = cell(Model::Vat);
    e.averageCost = cell(Model::AverageCost);
    e.poRecordNumber = cell(Model::PORecordNumber);
    // An empty line shows sequence "0" instead of its cell text.
    e.sequenceNumber = line.isEmpty() ? QStringLiteral("0") : cell(Model::SequenceNumber);
    // The ticks are copied from the line's flags, not from cell texts.
    e.freeGoods = line.freeGoods;
    e.donation = line.donation;
    e.regular = line.regular;
    e.ads = line.ads;
    e.transfer = line.transfer;
    e.vatInclusive = line.vatInclusive;
    return e;
}

ItemFacts factsOf(const ReceivingLine& line) {
    return {line.markupIn, line.markupOut, line.sellPriceIn, line.sellPriceOut, line.oldListCost};
}

}  // namespace receiving
