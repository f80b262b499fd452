-- A posted receiving report's number is given once at its location. Correction entries keep
-- "New" and returns have none, so only posted ordinary receiving reports are held to it.
CREATE UNIQUE INDEX uxInvRRHeaderPostedNumber ON tbInvRRHeader (LocationID, RRNumber)
    WHERE Status = 'P' AND SummaryCode = 'PU' AND COALESCE(CorrectionEntry, 0) = 0;
