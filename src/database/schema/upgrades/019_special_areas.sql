-- The pharmacy's special areas, whose master inventory list is printed together: 1 marks one.
ALTER TABLE tbInvLocation ADD COLUMN isSpecialArea SMALLINT DEFAULT 0;
