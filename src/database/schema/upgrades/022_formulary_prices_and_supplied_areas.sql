-- The formulary lists keep the selling prices in columns of their own, beside the stock and
-- the average cost.
ALTER TABLE tbInvRptFormulary ADD COLUMN PriceIn NUMERIC(19,5);
ALTER TABLE tbInvRptFormulary ADD COLUMN PriceOut NUMERIC(19,5);

-- Locations stocked from the warehouses: their below-minimum report shows the warehouses' stock
-- beside their own. 1 marks one; locations 20 and 21 were so before the mark was kept.
ALTER TABLE tbInvLocation ADD COLUMN isWarehouseSupplied SMALLINT DEFAULT 0;
UPDATE tbInvLocation SET isWarehouseSupplied = 1 WHERE LocationID IN ('20', '21');
