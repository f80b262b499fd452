-- Running balances read an item's rows at a location in ledger order: date, then row key
-- (rows of one moment in the order they were written). Postings, returns and reports find a
-- document's rows by its number and summary code.
DROP INDEX ixInvStockCardItem;

CREATE INDEX ixInvStockCardItem ON tbInvStockCard (LocationID, ItemID, TransDate, StockCardID);

CREATE INDEX ixInvStockCardDocument ON tbInvStockCard (RefNum, SummaryCode);
