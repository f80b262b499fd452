-- The registers list open documents only. These indexes hold just the open headers, so that a
-- register costs what is open, however long the history of posted documents grows.
CREATE INDEX ixInvRRHeaderOpenDocuments ON tbInvRRHeader (SummaryCode, LocationID)
    WHERE Status IS NULL OR Status = '';

CREATE INDEX ixInvWithdrawHeaderOpenDocuments ON tbInvWithdrawHeader (LocationID)
    WHERE Status IS NULL OR Status = '';

CREATE INDEX ixInvPOHeaderUnprocessed ON tbInvPOHeader (LocationID)
    WHERE OrderStatus = 'U' OR OrderStatus IS NULL;

-- The per-location product table shows each item's latest order date: an item's order lines
-- and their orders are found from the index alone.
DROP INDEX ixInvPODetailsItem;

CREATE INDEX ixInvPODetailsItem ON tbInvPODetails (ItemID, RecordNumber);
