-- Storage cabinets: where an item is kept at a location (tbInvent.CabinetID), used where the
-- site keeps cabinets. Status 'A' active.
CREATE TABLE tbInvCabinet (
    CabinetID INTEGER NOT NULL PRIMARY KEY,
    CabinetName VARCHAR(50),
    Status VARCHAR(1)
);
