-- A purchase-order number is one number whatever its case: "po-1" is "PO-1", as the order
-- window's check compares them.
DROP INDEX uxInvPOHeaderPONumber;

CREATE UNIQUE INDEX uxInvPOHeaderPONumber ON tbInvPOHeader (inv_lower(PONumber));
