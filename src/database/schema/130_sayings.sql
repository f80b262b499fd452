-- Sayings of the day for the background window: a saying, a second saying shown after a
-- while, and a verse. The row of the day is picked by the day's number.
CREATE TABLE tbInvSaying (
    SayingID INTEGER NOT NULL PRIMARY KEY,
    Saying VARCHAR(500) NOT NULL,
    Saying2 VARCHAR(500),
    Verse VARCHAR(500)
);

INSERT INTO tbInvSaying (SayingID, Saying, Saying2, Verse) VALUES
(1, 'A place for everything, and everything in its place.', 'Count twice, order once.', 'Whatever you do, work at it with all your heart.'),
(2, 'Good medicine on the shelf helps no one past its expiry date.', 'First in, first out.', 'Let all things be done decently and in order.'),
(3, 'The stock card never forgets.', 'Small leaks sink great ships.', 'Whoever can be trusted with very little can also be trusted with much.'),
(4, 'An honest count is the start of every good order.', 'Measure what matters.', 'Commit to the Lord whatever you do, and your plans will succeed.'),
(5, 'Patients wait on what the storeroom forgets.', 'Check the date before you check it out.', 'Be diligent to know the state of your flocks.'),
(6, 'Every signature is a promise.', 'A clean shelf is a safe shelf.', 'Do not be weary in doing good.'),
(7, 'Plan the order before the shelf is empty.', 'Today''s care is tomorrow''s supply.', 'Two are better than one, because they have a good reward for their toil.');
