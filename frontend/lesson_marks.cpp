/*
 * The single shared lesson overlay record, empty and unmarked until filled.
 */
#include "frontend/lesson_marks.h"

TLessonMarks lesson_marks;
