package test;

import com.zentho.engine.Messages;

public final class Fixture {
    private static String remembered;

    public static void remember(String text, int number, boolean flag) {
        remembered = text + " " + number + " " + flag;
    }

    public static String recall() {
        return remembered;
    }

    public static String echo(String text) {
        return text;
    }

    public static double countCharacters(String text) {
        return text.codePointCount(0, text.length()) + 0.5;
    }

    public static void fail() {
        throw new IllegalStateException("坏了");
    }

    public static void answerFromAnotherThread(String objectName) {
        new Thread(() -> Messages.send(objectName, "Hear", "你好😀")).start();
    }
}
