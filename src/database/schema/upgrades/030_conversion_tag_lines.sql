-- A conversion tag belongs to the line it tags: LineNumber is that line's number in its
-- document (tbInvRRDetails for a receiving report, tbInvWithdrawDetails for a transfer), so
-- that one item on several lines converts each tagged line once. One tag per line.
-- Tags saved before knew only their item. Each is given a tagged line of its item in its
-- document, the k-th smallest tag (by quantity, then list cost) the k-th smallest line, so that
-- no line gets two tags; a tag left over keeps no line. The tables are rebuilt with their rows
-- (rows that are alike in every column cannot be told apart by an update).
CREATE TABLE tbinvItemTransferOfLines (
    RecordNumber INTEGER NOT NULL,
    LineNumber INTEGER,
    SourceItem VARCHAR(20),
    ReceivingItem VARCHAR(20),
    SourceLocation VARCHAR(10),
    TransDate TIMESTAMP,
    QtyTransferred NUMERIC(19,5),
    QtyReceived NUMERIC(19,5),
    ListCostSource NUMERIC(19,5),
    ListCostRec NUMERIC(19,5),
    AveCostSource NUMERIC(19,5),
    AveCostRec NUMERIC(19,5),
    UserID VARCHAR(20),
    Status VARCHAR(1)
);

INSERT INTO tbinvItemTransferOfLines (RecordNumber, LineNumber, SourceItem, ReceivingItem,
    SourceLocation, TransDate, QtyTransferred, QtyReceived, ListCostSource, ListCostRec,
    AveCostSource, AveCostRec, UserID, Status)
SELECT T.RecordNumber, L.LineNumber, T.SourceItem, T.ReceivingItem, T.SourceLocation,
    T.TransDate, T.QtyTransferred, T.QtyReceived, T.ListCostSource, T.ListCostRec,
    T.AveCostSource, T.AveCostRec, T.UserID, T.Status
FROM (SELECT X.*, ROW_NUMBER() OVER (PARTITION BY X.RecordNumber, X.SourceItem
          ORDER BY ABS(COALESCE(X.QtyTransferred, 0)), COALESCE(X.ListCostSource, 0)) AS ItemRank
      FROM tbinvItemTransfer X) T
LEFT OUTER JOIN (SELECT D.RecordNumber, D.LineNumber, D.ItemID, ROW_NUMBER() OVER (
          PARTITION BY D.RecordNumber, D.ItemID
          ORDER BY ABS(COALESCE(D.Quantity, 0)), COALESCE(D.ListCost, 0), D.LineNumber) AS ItemRank
      FROM tbInvRRDetails D WHERE D.isTrans = 1) L
    ON L.RecordNumber = T.RecordNumber AND L.ItemID = T.SourceItem AND L.ItemRank = T.ItemRank;

DROP TABLE tbinvItemTransfer;

ALTER TABLE tbinvItemTransferOfLines RENAME TO tbinvItemTransfer;

CREATE UNIQUE INDEX ixinvItemTransferLine ON tbinvItemTransfer (RecordNumber, LineNumber);

CREATE TABLE tbinvWDItemTransferOfLines (
    RecordNumber INTEGER NOT NULL,
    LineNumber INTEGER,
    SourceItem VARCHAR(20),
    ReceivingItem VARCHAR(20),
    SourceLocation VARCHAR(10),
    TargetLocation VARCHAR(10),
    TransDate TIMESTAMP,
    QtyTransferred NUMERIC(19,5),
    QtyReceived NUMERIC(19,5),
    ListCostSource NUMERIC(19,5),
    ListCostRec NUMERIC(19,5),
    AveCostSource NUMERIC(19,5),
    AveCostRec NUMERIC(19,5),
    UserID VARCHAR(20),
    Status VARCHAR(1)
);

INSERT INTO tbinvWDItemTransferOfLines (RecordNumber, LineNumber, SourceItem, ReceivingItem,
    SourceLocation, TargetLocation, TransDate, QtyTransferred, QtyReceived, ListCostSource,
    ListCostRec, AveCostSource, AveCostRec, UserID, Status)
SELECT T.RecordNumber, L.LineNumber, T.SourceItem, T.ReceivingItem, T.SourceLocation,
    T.TargetLocation, T.TransDate, T.QtyTransferred, T.QtyReceived, T.ListCostSource,
    T.ListCostRec, T.AveCostSource, T.AveCostRec, T.UserID, T.Status
FROM (SELECT X.*, ROW_NUMBER() OVER (PARTITION BY X.RecordNumber, X.SourceItem
          ORDER BY ABS(COALESCE(X.QtyTransferred, 0))) AS ItemRank
      FROM tbinvWDItemTransfer X) T
LEFT OUTER JOIN (SELECT D.RecordNumber, D.LineNumber, D.ItemID, ROW_NUMBER() OVER (
          PARTITION BY D.RecordNumber, D.ItemID
          ORDER BY ABS(COALESCE(D.Quantity, 0)), D.LineNumber) AS ItemRank
      FROM tbInvWithdrawDetails D WHERE D.isTrans = 1) L
    ON L.RecordNumber = T.RecordNumber AND L.ItemID = T.SourceItem AND L.ItemRank = T.ItemRank;

DROP TABLE tbinvWDItemTransfer;

ALTER TABLE tbinvWDItemTransferOfLines RENAME TO tbinvWDItemTransfer;

CREATE UNIQUE INDEX ixinvWDItemTransferLine ON tbinvWDItemTransfer (RecordNumber, LineNumber);
