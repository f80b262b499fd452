#pragma once

namespace database {

// Registers every procedure of the inventory database with the connection layer. Call once at
// program start (and in tests) before the first Connection::call.
void registerProcedures();

// Audit log and employees.
void registerShellProcedures();

// Pick lists and lookups: user locations, receipt transaction types, card types, employee list.
void registerLookupProcedures();

// The main window's background window.
void registerMainWindowProcedures();

// Pricing and order arithmetic: consumption per month and on average, quantities already
// taken on documents.
void registerPricingProcedures();

// Business objects: an item's figures at a location, a purchase-order header.
void registerBusinessProcedures();

// Posting receiving reports: the item master, the report's number, average costs, the
// conversions of tagged lines.
void registerReceivingProcedures();

// User and system settings: the users, their rights and locations, the site settings and
// signatories.
void registerSettingsProcedures();
// Reference tables: a location's type and business type as pick-list entries.
void registerReferenceTableProcedures();
// Product file: new prices carried to the locations, an item's cabinet at a location.
void registerProductProcedures();
// Purchase orders: the register's lists, saving headers, lines and free goods, reading them back.
void registerPurchaseOrderProcedures();
// Stock transfers: the waiting department requests, posting a transfer out of its source and
// into its target, and the conversions of its tagged lines.
void registerTransferProcedures();
// Receiving entry: a receiving report's header and lines, the order lines of an item, the item
// an item converts into, conversion tags.
void registerReceivingEntryProcedures();
// Ordering from consumption: the For Order list of a location and supplier.
void registerForOrderProcedures();
// What the order side reads of the requisitions: suppliers with requisitions, the requisitions
// of a supplier, their lines with what is on order, the brands of a generic, other suppliers'
// items.
void registerRequisitionOrderProcedures();
// Stock movements and corrections: balance recomputation and the stock card's running
// balances, item-to-item conversion.
void registerStockMovementProcedures();

// The stock card: an item's rows at a location over a period with their running balances, and
// the period's totals by kind of movement.
void registerStockCardProcedures();

// Purchase-order entry: an item's previous costs, a requisition's requisitioner.
void registerOrderEntryProcedures();

// Transfer entry: a transfer's header by number and its lines, the conversion of an item at the
// target, conversion tags, and the issued transfers and their items for corrections.
void registerTransferEntryProcedures();

// Receiving from orders and earlier documents: the purchase-order and invoice pickers' lists, an
// order's lines to fill a receiving report.
void registerReceivingPickProcedures();

}  // namespace database
