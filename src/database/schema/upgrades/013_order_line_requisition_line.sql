-- An order line names the requisition line it came from by the requisition's record number and
-- the line's sequence number, so that what each requisition line has on order is exact, also
-- where one item stands on several lines of a requisition.
ALTER TABLE tbInvPODetails ADD COLUMN RIVSequenceNumber INTEGER;

DROP INDEX ixInvPODetailsRIV;

CREATE INDEX ixInvPODetailsRIV ON tbInvPODetails (RIVRecordNumber, RIVSequenceNumber);
