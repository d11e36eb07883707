// The formula language of skins. Rules are listed from the loosest binding to the tightest.
grammar Formula;

options {
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
}

tokens {
    PARAM;
    NEGATE;
}

formula                  : logicalExpression EOF! ;
logicalExpression        : andExpression (OR^ andExpression)* ;
andExpression            : equalityExpression (AND^ equalityExpression)* ;
equalityExpression       : relationalExpression ((EQUALS^ | NOTEQUALS^) relationalExpression)* ;
relationalExpression     : additiveExpression ((LTH^ | LTEQ^ | GT^ | GTEQ^) additiveExpression)* ;
additiveExpression       : multiplicativeExpression ((PLUS^ | MINUS^) multiplicativeExpression)* ;
multiplicativeExpression : powerExpression ((MULT^ | DIV^ | MOD^) powerExpression)* ;
powerExpression          : unaryExpression (POW^ unaryExpression)* ;

unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression : OPEN! logicalExpression CLOSE! | value ;
value             : STRING | INTEGER | FLOAT | DATETIME | BOOLEAN | parameter | functionCall ;
parameter         : IDENT -> ^(PARAM IDENT) ;
functionCall      : IDENT^ OPEN! (logicalExpression (COMMA! logicalExpression)*)? CLOSE! ;

// Of two tokens that match the same text the first wins, so keywords stand before IDENT.
OPEN      : '(' ;
CLOSE     : ')' ;
COMMA     : ',' ;
OR        : '||' | 'or' ;
AND       : '&&' | 'and' ;
EQUALS    : '=' | '==' ;
NOTEQUALS : '!=' | '<>' ;
LTH       : '<' ;
LTEQ      : '<=' ;
GT        : '>' ;
GTEQ      : '>=' ;
PLUS      : '+' ;
MINUS     : '-' ;
MULT      : '*' ;
DIV       : '/' ;
MOD       : '%' ;
POW       : '^' ;
NOT       : '!' | 'not' ;
STRING    : '\'' (EscapeSequence | ~('\u0000'..'\u001f' | '\\' | '\''))* '\'' ;
INTEGER   : '0'..'9'+ ;
FLOAT     : '0'..'9'* '.' '0'..'9'+ ;
DATETIME  : '#' ~'#'* '#' ;
BOOLEAN   : 'true' | 'false' ;
IDENT     : ('$' | 'A'..'Z' | '_' | 'a'..'z') ('$' | '.' | '0'..'9' | 'A'..'Z' | '_' | 'a'..'z')* ;
WS        : (' ' | '\t' | '\n' | '\f' | '\r') { $channel = HIDDEN; } ;

fragment EscapeSequence : '\\' ('\'' | '\\' | 'n' | 'r' | 't' | UnicodeEscape) ;
fragment UnicodeEscape  : 'u' HexDigit HexDigit HexDigit HexDigit ;
fragment HexDigit       : '0'..'9' | 'A'..'F' | 'a'..'f' ;
