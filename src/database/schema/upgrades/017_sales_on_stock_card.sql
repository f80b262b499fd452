-- Sales ("PH", "CS") and their credit memos ("PC", "CC") reach the stock card from the suite's
-- charge-slip and pharmacy systems, which fill these columns; the program only reads them.
-- PatientType is 'I' for an in-patient and 'O' for an out-patient; SellingAmount is what the
-- patient was charged for the row's quantity (positive on sales and credit memos alike).
ALTER TABLE tbInvStockCard ADD COLUMN AccountNumber VARCHAR(20);
ALTER TABLE tbInvStockCard ADD COLUMN EmployeeNumber VARCHAR(20);
ALTER TABLE tbInvStockCard ADD COLUMN IDNumber VARCHAR(20);
ALTER TABLE tbInvStockCard ADD COLUMN PatientName VARCHAR(100);
ALTER TABLE tbInvStockCard ADD COLUMN Clerk VARCHAR(20);
ALTER TABLE tbInvStockCard ADD COLUMN PatientType VARCHAR(1);
ALTER TABLE tbInvStockCard ADD COLUMN SellingAmount NUMERIC(19,5);
